/*
 * Makes a stack text in two draws: a set of distinct colours first, then one colour of that set
 * for each run, bottom run first.
 */
#include "tools/levels/RandomStack.h"

#include <algorithm>

#include "engine/platform/Random.h"

namespace hexolo::RandomStack {

std::vector<int32_t> DrawColours(Random& rng, int32_t count, int32_t CountColor) {
    std::vector<int32_t> pool;
    for (int32_t id = 0; id < CountColor; ++id) pool.push_back(id);
    std::vector<int32_t> drawn;
    // Each drawn id leaves the pool, so none repeats; a count above CountColor simply yields all
    // the ids.
    while (static_cast<int32_t>(drawn.size()) < count && !pool.empty()) {
        const auto at = static_cast<size_t>(rng.Range(0, static_cast<int>(pool.size())));
        drawn.push_back(pool[at]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return drawn;
}

std::string StackFromColours(Random& rng, const std::vector<int32_t>& colours, int32_t CountFloor,
                             int32_t CountPerFloor) {
    std::string text;
    if (colours.empty()) return text;
    int32_t previous = -1;
    for (int32_t floor = 0; floor < CountFloor; ++floor) {
        // Drawing among the colours other than the last one is the same as redrawing until the
        // colour differs, without the chance of drawing for ever.
        std::vector<int32_t> choices;
        for (int32_t colour : colours)
            if (colour != previous) choices.push_back(colour);
        // With a single colour nothing is left after the first run, so the colour repeats instead
        // of the draw facing an empty list.
        if (choices.empty()) choices = colours;
        previous = choices[static_cast<size_t>(rng.Range(0, static_cast<int>(choices.size())))];
        // Id and tile count are written without a separator: colours 3 then 0 with 2 tiles each
        // give 3202.
        text += std::to_string(previous) + std::to_string(CountPerFloor);
    }
    return text;
}

std::string CreateCellInLane(Random& rng, int32_t CountFloor, int32_t CountPerFloor,
                             int32_t CountColorFloor, int32_t CountColor) {
    return StackFromColours(rng, DrawColours(rng, CountColorFloor, CountColor), CountFloor,
                            CountPerFloor);
}

}  // namespace hexolo::RandomStack
