#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hexolo {

class Random;

// Random stack texts for generated levels.
namespace RandomStack {

// CreateCellInLane: CountColorFloor distinct colours drawn from 0 .. CountColor - 1 (at most
// CountColor of them), then a stack of CountFloor runs of CountPerFloor tiles each in those
// colours, as a stack text, bottom first. Neighbouring runs never share a colour.
std::string CreateCellInLane(Random& rng, int32_t CountFloor, int32_t CountPerFloor,
                             int32_t CountColorFloor, int32_t CountColor);

// The stack part alone: CountFloor runs in colours drawn from `colours`, each different from the
// run below it (when there is more than one colour to choose from).
std::string StackFromColours(Random& rng, const std::vector<int32_t>& colours, int32_t CountFloor,
                             int32_t CountPerFloor);

// `count` distinct colour ids from 0 .. CountColor - 1, in the order drawn.
std::vector<int32_t> DrawColours(Random& rng, int32_t count, int32_t CountColor);

}  // namespace RandomStack
}  // namespace hexolo
