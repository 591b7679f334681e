#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hexolo {

// Field helpers shared by the map and level record parsers.

// Splits on every separator; "a;;b" gives three fields, "" gives one empty field.
std::vector<std::string_view> SplitFields(std::string_view text, char separator);

// A whole field as a decimal 32-bit integer; no sign but '-', no spaces, no trailing text.
std::optional<int32_t> ParseDecimal(std::string_view field);

// The same, and nothing unless min <= value <= max.
std::optional<int32_t> ParseDecimalIn(std::string_view field, int32_t min, int32_t max);

// Failed parse: stores the reason when the caller asked for it.
template <typename T>
std::optional<T> ParseFailure(std::string* error, std::string reason) {
    if (error != nullptr) *error = std::move(reason);
    return std::nullopt;
}

}  // namespace hexolo
