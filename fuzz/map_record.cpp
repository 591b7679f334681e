// Map records from any bytes: a map that parses has a bounded size, one value per slot, and a
// neighbour rule that stays on the map and is symmetric.
#include <algorithm>
#include <cstdint>

#include "board/catalogue/MapRecord.h"
#include "board/catalogue/RecordLimits.h"
#include "fuzz/FuzzCheck.h"

using namespace hexolo;
using hexolo::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto map = ParseMap(fuzz::AsText(data, size));
    if (!map) return 0;
    Require(map->SizeX >= 1 && map->SizeX <= RecordLimits::MaxMapSide, "columns");
    Require(map->SizeY >= 1 && map->SizeY <= RecordLimits::MaxMapSide, "rows");
    const int32_t slots = map->SizeX * map->SizeY;
    Require(static_cast<int32_t>(map->Values.size()) == slots, "one value per slot");
    for (int32_t h = 0; h < slots; ++h) {
        const auto near = map->NeighbourIndexes(h);
        Require(near.size() <= 6, "at most six neighbours");
        for (int32_t n : near) {
            Require(map->HasCell(n), "neighbours are cells");
            const auto back = map->NeighbourIndexes(n);
            Require(std::find(back.begin(), back.end(), h) != back.end(), "symmetric neighbours");
        }
    }
    return 0;
}
