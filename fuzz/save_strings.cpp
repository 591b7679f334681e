// Saved trays from any bytes: a tray that parses holds a stack, and its own written form reads back
// to the same slots.
#include <cstdint>

#include "fuzz/FuzzCheck.h"
#include "play/save/TraySave.h"

using namespace hexolo;
using hexolo::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto slots = TraySave::Parse(fuzz::AsText(data, size));
    if (!slots) return 0;
    bool any = false;
    for (const auto& slot : *slots) any = any || !slot.empty();
    Require(any, "a saved tray holds a stack");
    const auto again = TraySave::Parse(TraySave::Format(*slots));
    Require(again.has_value() && *again == *slots, "a tray reads back as it was written");
    return 0;
}
