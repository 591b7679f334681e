/*
 * Turns digit pairs into runs, all or nothing: one bad pair discards the runs already read.
 */
#include "board/catalogue/StackText.h"

#include "board/catalogue/RecordLimits.h"

namespace hexolo {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<std::vector<DataHexa>> ParseStackText(std::string_view text) {
    // An even length lets the loop read text[i + 1] unchecked; 16 runs allow 32 characters.
    if (text.size() % 2 != 0 || text.size() > 2 * RecordLimits::MaxStackRuns) return std::nullopt;
    std::vector<DataHexa> runs;
    runs.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        if (!IsDigit(text[i]) || !IsDigit(text[i + 1])) return std::nullopt;
        const int32_t count = text[i + 1] - '0';
        if (count == 0) return std::nullopt;
        runs.emplace_back(text[i] - '0', count);
    }
    return runs;
}

}  // namespace hexolo
