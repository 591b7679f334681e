// Stack texts from any bytes: a text that parses is bounded and writes back to itself.
#include <cstdint>
#include <string>

#include "board/catalogue/RecordLimits.h"
#include "board/catalogue/StackText.h"
#include "fuzz/FuzzCheck.h"

using namespace hexolo;
using hexolo::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    const auto runs = ParseStackText(text);
    if (!runs) return 0;
    Require(runs->size() <= RecordLimits::MaxStackRuns, "stack runs");
    std::string again;
    for (const DataHexa& run : *runs) {
        Require(run.CountColor > 0, "no run of zero tiles");
        again += std::to_string(run.ColorId) + std::to_string(run.CountColor);
    }
    Require(again == text, "a stack writes back to its text");
    return 0;
}
