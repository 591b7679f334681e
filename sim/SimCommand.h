#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hexolo {

// One driver command: a name and its arguments. Arguments are separated by spaces; a double
// quoted argument may hold spaces ("03/07/2025 14:05:09") and "" is an empty argument.
struct SimCommand {
    std::string Name;
    std::vector<std::string> Args;
};

// Nothing for a blank line or a '#' comment; an error (unclosed quote) in `error`.
std::optional<SimCommand> ParseSimCommand(std::string_view line, std::string* error);

// Whole decimal integers only ("12", "-3"); nothing for anything else.
std::optional<long long> ParseSimInteger(std::string_view text);

}  // namespace hexolo
