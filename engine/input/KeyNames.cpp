/*
 * Converts between key codes and their text names. Letters, digits and function keys are computed
 * from the enum's numeric layout, while the remaining keys go through one table that both
 * directions search.
 */
#include "engine/input/KeyNames.h"

#include <array>
#include <utility>

namespace hexolo {

namespace {

constexpr std::array<std::pair<std::string_view, Key>, 16> kNamed{{
    {"Space", Key::Space},
    {"Return", Key::Return},
    {"Escape", Key::Escape},
    {"Backspace", Key::Backspace},
    {"Tab", Key::Tab},
    {"Delete", Key::Delete},
    {"Left", Key::Left},
    {"Right", Key::Right},
    {"Up", Key::Up},
    {"Down", Key::Down},
    {"LeftControl", Key::LeftControl},
    {"RightControl", Key::RightControl},
    {"LeftShift", Key::LeftShift},
    {"RightShift", Key::RightShift},
    {"LeftAlt", Key::LeftAlt},
    {"RightAlt", Key::RightAlt},
}};

}  // namespace

Key KeyFromName(std::string_view name) {
    if (name.size() == 1) {
        // Letter keys carry lowercase character codes, so 'Q' becomes 'Q' - 'A' + 'a' = 'q'. A
        // lone "F" is settled here as the letter and never reaches the function key branch.
        const char c = name[0];
        if (c >= 'a' && c <= 'z') return static_cast<Key>(c);
        if (c >= 'A' && c <= 'Z') return static_cast<Key>(c - 'A' + 'a');
        if (c >= '0' && c <= '9') return static_cast<Key>(c);
    }
    // Unlike single letters, these names must match in exact case.
    for (const auto& [text, key] : kNamed)
        if (text == name) return key;
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        int n = 0;
        for (const char c : name.substr(1)) {
            if (c < '0' || c > '9') return Key::Unknown;
            n = n * 10 + (c - '0');
        }
        // "F12" gives n = 12 and code 1100 + 12 - 1 = 1111. "F0" and "F13" fall through to
        // Unknown, while "F05" is read as F5.
        if (n >= 1 && n <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
    }
    return Key::Unknown;
}

std::string KeyName(Key key) {
    const int code = static_cast<int>(key);
    if ((code >= 'a' && code <= 'z')) return std::string(1, static_cast<char>(code - 'a' + 'A'));
    if (code >= '0' && code <= '9') return std::string(1, static_cast<char>(code));
    for (const auto& [text, named] : kNamed)
        if (named == key) return std::string(text);
    // Relies on F1 to F12 being consecutive in the enum.
    if (code >= static_cast<int>(Key::F1) && code <= static_cast<int>(Key::F12))
        return "F" + std::to_string(code - static_cast<int>(Key::F1) + 1);
    return "Unknown";
}

}  // namespace hexolo
