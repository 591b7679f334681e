#pragma once

#include <cstdint>

namespace hexolo {

// One run of tiles of one colour. A stack is a list of runs, bottom first; its top run is last.
struct DataHexa {
    int32_t ColorId = 0;
    int32_t CountColor = 0;

    DataHexa() = default;
    DataHexa(int32_t colorId, int32_t countColor) : ColorId(colorId), CountColor(countColor) {}
    DataHexa(const DataHexa& other) = default;
    DataHexa& operator=(const DataHexa& other) = default;

    bool operator==(const DataHexa& other) const = default;
};

}  // namespace hexolo
