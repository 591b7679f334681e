/*
 * Turns the tray slots into one line of text and back. Parse fills a fresh set of slots and
 * returns it only once each record has passed, so a failure partway hands back no half-filled
 * tray.
 */
#include "play/save/TraySave.h"

#include "board/BoardText.h"
#include "board/catalogue/RecordFields.h"
#include "board/catalogue/RecordLimits.h"
#include "board/catalogue/StackText.h"

namespace hexolo {

std::string TraySave::Format(const Slots& slots) {
    std::string out;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].empty()) continue;
        out += std::to_string(i) + "," + FormatStackText(slots[i]);
        // Added after a stack in any slot but the last, even if the later slots are empty: slot 0
        // alone gives "0,15;", and Parse skips empty records.
        if (i + 1 < slots.size()) out += ";";
    }
    return out;
}

std::optional<TraySave::Slots> TraySave::Parse(std::string_view text, std::string* error) {
    constexpr auto Fail = ParseFailure<Slots>;
    if (text.size() > RecordLimits::MaxTrayText) return Fail(error, "tray text is too long");
    Slots slots;
    bool any = false;
    for (std::string_view record : SplitFields(text, ';')) {
        if (record.empty()) continue;
        const std::string quoted = "tray record \"" + std::string(record) + "\"";
        const auto fields = SplitFields(record, ',');
        const auto slot = ParseDecimalIn(fields[0], 0, static_cast<int32_t>(SlotCount) - 1);
        if (!slot || fields.size() != 2) return Fail(error, quoted + " is not slot,stack");
        auto runs = ParseStackText(fields[1]);
        if (!runs || runs->empty()) return Fail(error, quoted + " has a bad stack text");
        auto& target = slots[static_cast<size_t>(*slot)];
        // An empty stack was refused above, so a filled target can only come from an earlier
        // record.
        if (!target.empty()) return Fail(error, quoted + " names a slot twice");
        target = std::move(*runs);
        any = true;
    }
    if (!any) return Fail(error, "the tray holds no stack");
    return slots;
}

}  // namespace hexolo
