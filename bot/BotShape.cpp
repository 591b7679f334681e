/*
 * Numbers a map's cells in board order, then links each to its neighbours. Make needs two passes
 * because a neighbour's number may not exist until the whole board has been walked.
 */
#include "bot/BotShape.h"

#include "board/Neighbours.h"

namespace hexolo {

std::shared_ptr<const BotShape> BotShape::Make(
    int32_t sizeX, int32_t sizeY, const std::function<bool(int32_t, int32_t)>& exists) {
    auto shape = std::make_shared<BotShape>();
    shape->sizeX_ = sizeX;
    shape->sizeY_ = sizeY;
    shape->indexAt_.assign(static_cast<size_t>(sizeX) * static_cast<size_t>(sizeY), -1);
    for (int32_t r = 0; r < sizeY; ++r) {
        for (int32_t c = 0; c < sizeX; ++c) {
            if (!exists(r, c)) continue;
            // With three columns and no cell at (0, 1), cell (0, 2) gets number 1 and (1, 0) gets
            // 2.
            shape->indexAt_[static_cast<size_t>(r) * sizeX + c] =
                static_cast<int32_t>(shape->rows_.size());
            shape->rows_.push_back(r);
            shape->columns_.push_back(c);
        }
    }
    const size_t count = shape->rows_.size();
    shape->neighbours_.resize(count);
    shape->neighbourCount_.assign(count, 0);
    for (size_t i = 0; i < count; ++i) {
        for (const auto& [dr, dc] : NeighbourOffsetsFor(shape->columns_[i])) {
            const int32_t n = shape->IndexAt(shape->rows_[i] + dr, shape->columns_[i] + dc);
            if (n < 0) continue;
            shape->neighbours_[i][shape->neighbourCount_[i]++] = static_cast<CellIndex>(n);
        }
    }
    return shape;
}

int32_t BotShape::IndexAt(int32_t row, int32_t column) const {
    // The column needs its own check: in the flat table, column sizeX_ of one row is column 0 of
    // the next.
    if (row < 0 || row >= sizeY_ || column < 0 || column >= sizeX_) return -1;
    return indexAt_[static_cast<size_t>(row) * sizeX_ + column];
}

}  // namespace hexolo
