/*
 * Turns a command's argument count and integer text into accepted input or a thrown SimError,
 * whose message SimDriver::Execute puts in the answer.
 */
#include "sim/SimArgs.h"

namespace hexolo::SimArgs {

void Expect(const SimCommand& command, size_t min, size_t max, const char* usage) {
    if (command.Args.size() < min || command.Args.size() > max)
        throw SimError{std::string("usage: ") + usage};
}

long long Int(const std::string& text, long long min, long long max, const char* what) {
    const auto value = ParseSimInteger(text);
    // Both limits are themselves accepted; the empty result is tested first because the
    // comparisons read through it.
    if (!value || *value < min || *value > max)
        throw SimError{std::string("bad ") + what + ": " + text};
    return *value;
}

}  // namespace hexolo::SimArgs
