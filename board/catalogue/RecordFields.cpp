/*
 * Splits record text into fields and converts fields to integers, reporting bad input as nullopt.
 * The fields are views into the caller's text, which must outlive them.
 */
#include "board/catalogue/RecordFields.h"

#include <charconv>

namespace hexolo {

std::vector<std::string_view> SplitFields(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, end - start));
        // After a final separator start equals the text's size, so the next pass adds one empty
        // last field.
        start = end + 1;
    }
}

std::optional<int32_t> ParseDecimal(std::string_view field) {
    if (field.empty()) return std::nullopt;
    int32_t value = 0;
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    // An overflowing number sets ec, while "12a" parses as 12 but leaves ptr short of the end;
    // both are refused.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<int32_t> ParseDecimalIn(std::string_view field, int32_t min, int32_t max) {
    const auto value = ParseDecimal(field);
    if (!value || *value < min || *value > max) return std::nullopt;
    return value;
}

}  // namespace hexolo
