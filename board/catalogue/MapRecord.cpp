/*
 * Parses a map string into a grid and answers questions about its cells. ParseMap makes sure that
 * Values holds exactly SizeX * SizeY entries, and the lookups rely on that when they index it.
 * Both HasCell forms treat positions outside the grid as having no cell, which lets
 * NeighbourIndexes probe past the edges freely.
 */
#include "board/catalogue/MapRecord.h"

#include <array>
#include <utility>

#include "board/catalogue/RecordFields.h"
#include "board/catalogue/RecordLimits.h"

namespace hexolo {

namespace {

constexpr auto Fail = ParseFailure<MapRecord>;

}  // namespace

bool MapRecord::HasCell(int32_t row, int32_t col) const {
    if (row < 0 || row >= SizeY || col < 0 || col >= SizeX) return false;
    return Values[static_cast<size_t>(row) * SizeX + col] >= 0;
}

bool MapRecord::HasCell(int32_t h) const {
    // SizeX is tested before the division, since a default record has 0 there. With SizeX 5 and
    // SizeY 4, index 19 is in row 3 and passes, while 20 would be row 4 and fails.
    if (h < 0 || SizeX <= 0 || h / SizeX >= SizeY) return false;
    return HasCell(RowOf(h), ColOf(h));
}

int32_t MapRecord::CellCount() const {
    int32_t count = 0;
    for (int32_t value : Values) count += value >= 0;
    return count;
}

std::vector<int32_t> MapRecord::NeighbourIndexes(int32_t h) const {
    std::vector<int32_t> result;
    // This also guarantees a positive SizeX for the RowOf and ColOf divisions below.
    if (!HasCell(h)) return result;
    const int32_t r = RowOf(h);
    const int32_t c = ColOf(h);
    using Offsets = std::array<std::pair<int32_t, int32_t>, 6>;
    static constexpr Offsets kOdd = {{{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, 0}}};
    static constexpr Offsets kEven = {{{-1, 0}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}};
    for (const auto& [dr, dc] : (c % 2 != 0) ? kOdd : kEven) {
        // Row and column are checked before they are joined into an index. With SizeX 5, the step
        // right from cell 4 would otherwise give 5, which is the first cell of the next row.
        if (HasCell(r + dr, c + dc)) result.push_back((r + dr) * SizeX + c + dc);
    }
    return result;
}

std::optional<MapRecord> ParseMap(std::string_view text, std::string* error) {
    if (text.size() > RecordLimits::MaxMapText) return Fail(error, "map record is too long");
    const auto parts = SplitFields(text, ';');
    if (parts.size() != 2) return Fail(error, "map record needs exactly two parts");
    const auto size = SplitFields(parts[0], ',');
    if (size.size() != 2) return Fail(error, "map size needs two numbers");
    const auto sizeX = ParseDecimalIn(size[0], 1, RecordLimits::MaxMapSide);
    const auto sizeY = ParseDecimalIn(size[1], 1, RecordLimits::MaxMapSide);
    if (!sizeX || !sizeY) return Fail(error, "bad map size");

    const auto values = SplitFields(parts[1], ',');
    // An empty value part still counts as one field, so "1,1;" passes here and fails at the number
    // parse below.
    if (static_cast<int64_t>(values.size()) != static_cast<int64_t>(*sizeX) * *sizeY) {
        return Fail(error, "map has " + std::to_string(values.size()) + " values, size needs " +
                               std::to_string(static_cast<int64_t>(*sizeX) * *sizeY));
    }
    MapRecord map;
    map.SizeX = *sizeX;
    map.SizeY = *sizeY;
    map.Values.reserve(values.size());
    for (std::string_view field : values) {
        const auto value = ParseDecimal(field);
        if (!value) return Fail(error, "bad map value \"" + std::string(field) + "\"");
        map.Values.push_back(*value);
    }
    return map;
}

}  // namespace hexolo
