/*
 * Splits a driver line into words, taking the first as the command's name, and reads integers from
 * argument text. Neither parser throws on bad input: both return nothing, and the caller decides
 * what to answer.
 */
#include "sim/SimCommand.h"

#include <charconv>

namespace hexolo {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

std::optional<SimCommand> ParseSimCommand(std::string_view line, std::string* error) {
    // Cleared first, so that after an empty result the caller can tell a blank line or comment
    // from an unclosed quote by whether the text is empty.
    if (error != nullptr) error->clear();
    std::vector<std::string> words;
    size_t i = 0;
    while (true) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        if (i >= line.size()) break;
        // Only a '#' that opens the first word starts a comment; later ones are ordinary text.
        if (words.empty() && line[i] == '#') return std::nullopt;
        std::string word;
        if (line[i] == '"') {
            // The next quote ends the word, with no escape for a quote inside it. An immediate
            // second quote gives a length of 0 and so an empty argument.
            const size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                if (error != nullptr) *error = "unclosed quote";
                return std::nullopt;
            }
            word = std::string(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            const size_t start = i;
            while (i < line.size() && !IsSpace(line[i])) ++i;
            word = std::string(line.substr(start, i - start));
        }
        words.push_back(std::move(word));
    }
    if (words.empty()) return std::nullopt;
    SimCommand command;
    command.Name = std::move(words.front());
    command.Args.assign(std::make_move_iterator(words.begin() + 1),
                        std::make_move_iterator(words.end()));
    return command;
}

std::optional<long long> ParseSimInteger(std::string_view text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Parsing stops at the first unusable character, so "12x" leaves ptr before the end and is
    // refused; a number too large for long long sets ec.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace hexolo
