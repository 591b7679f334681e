#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/DataHexa.h"

namespace hexolo {

// The saved tray: "slot,stack" records separated by ';' ("0,15;2,34"), empty slots left out.
struct TraySave {
    static constexpr size_t SlotCount = 3;
    using Slots = std::array<std::vector<DataHexa>, SlotCount>;

    static std::string Format(const Slots& slots);
    // Nothing (with the reason, when asked) unless every record is a slot number, each slot at
    // most once, with a stack text of at least one run, and some slot holds a stack: a saved
    // tray is never empty, since a used-up tray is dealt again before the save.
    static std::optional<Slots> Parse(std::string_view text, std::string* error = nullptr);
};

}  // namespace hexolo
