#pragma once

#include <cstdint>
#include <string_view>

namespace hexolo {

class KeyValueStore;

// A check of the saved board and tray, stored beside them in the same batch ("SaveCheck"): a
// save cut short or changed outside the game still parses more often than not (a stack that
// lost its last run, a board that lost its last cells), and without the check it would resume
// as a different level. Saves written before the check existed have none and are taken as
// they are.
struct SaveCheck {
    static constexpr const char* Key = "SaveCheck";

    // FNV-1a over the board, a separator and the tray.
    static int32_t Of(std::string_view board, std::string_view tray);
    static void Write(KeyValueStore& store, std::string_view board, std::string_view tray);
    // True unless a stored check disagrees with the texts.
    static bool Matches(const KeyValueStore& store, std::string_view board, std::string_view tray);
};

}  // namespace hexolo
