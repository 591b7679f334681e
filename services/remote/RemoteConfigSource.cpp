/*
 * Reads configuration text as a number or a truth value, giving nothing rather than 0 or false
 * when the text cannot be read, and names the answers of the dependency check.
 */
#include "services/remote/RemoteConfigSource.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace hexolo {

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "Unknown";
}

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // std::tolower is undefined for negative values other than EOF, so each character goes in as
    // unsigned.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

std::optional<double> ConfigValue::Number() const {
    if (Text.empty())
        return Source == ValueSource::Static ? std::optional<double>(0) : std::nullopt;
    double value = 0;
    const char* end = Text.data() + Text.size();
    const auto [at, ec] = std::from_chars(Text.data(), end, value);
    // from_chars stops at the first character it cannot use: "30.9" ends at `end`, while "30.9s"
    // stops short and is refused.
    if (ec != std::errc() || at != end) return std::nullopt;
    return value;
}

std::optional<bool> ConfigValue::Boolean() const {
    const std::string text = Lower(Text);
    for (const char* yes : {"1", "true", "t", "yes", "y", "on"})
        if (text == yes) return true;
    // Empty text counts as false whatever its Source, whereas Number accepts it only from Static.
    for (const char* no : {"0", "false", "f", "no", "n", "off", ""})
        if (text == no) return false;
    return std::nullopt;
}

}  // namespace hexolo
