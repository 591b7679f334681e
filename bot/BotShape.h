#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace hexolo {

// A cell of a flat board, numbered rows then columns, so that index order is board order.
using CellIndex = uint16_t;

// The shape of one board: which slots hold cells, their numbering and their neighbours, worked
// out once per map and shared by every copy of a board of that map.
class BotShape {
  public:
    // The cells where `exists(row, column)` holds on a board of sizeX columns and sizeY rows.
    static std::shared_ptr<const BotShape> Make(
        int32_t sizeX, int32_t sizeY, const std::function<bool(int32_t, int32_t)>& exists);

    int32_t SizeX() const { return sizeX_; }
    int32_t SizeY() const { return sizeY_; }
    size_t CellCount() const { return rows_.size(); }
    int32_t Row(CellIndex c) const { return rows_[c]; }
    int32_t Column(CellIndex c) const { return columns_[c]; }
    // The cell at (row, column), or -1 where the map has none.
    int32_t IndexAt(int32_t row, int32_t column) const;

    // The existing neighbours of c, in the order every neighbour search keeps.
    std::span<const CellIndex> Neighbours(CellIndex c) const {
        return {neighbours_[c].data(), neighbourCount_[c]};
    }
    bool Adjacent(CellIndex a, CellIndex b) const {
        for (const CellIndex n : Neighbours(a))
            if (n == b) return true;
        return false;
    }

  private:
    int32_t sizeX_ = 0;
    int32_t sizeY_ = 0;
    std::vector<int32_t> indexAt_;  // row * SizeX + column -> cell, -1 for none
    std::vector<int32_t> rows_;
    std::vector<int32_t> columns_;
    std::vector<std::array<CellIndex, 6>> neighbours_;
    std::vector<uint8_t> neighbourCount_;
};

}  // namespace hexolo
