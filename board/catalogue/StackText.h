#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "board/DataHexa.h"

namespace hexolo {

// Reads a stack text: digit pairs colour/count, bottom run first ("2404" is four tiles of colour 2
// under four of colour 0). An empty text is an empty stack. Odd length, a non-digit, a run of
// zero tiles or more than RecordLimits::MaxStackRuns runs gives nullopt.
std::optional<std::vector<DataHexa>> ParseStackText(std::string_view text);

}  // namespace hexolo
