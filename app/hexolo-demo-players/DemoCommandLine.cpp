/*
 * Turns the argument list into a DemoCommandLine, starting from the defaults and overwriting a
 * field for each option met, so a repeated option keeps its last value. The helpers report bad
 * input by throwing BadFlag, which the parser catches and turns into *error and an empty result.
 * Checks here look at one value at a time; how settings fit together, such as top against bottom
 * score, is checked by MakeDemoPlan.
 */
#include "app/hexolo-demo-players/DemoCommandLine.h"

#include <charconv>
#include <limits>

namespace hexolo::demo {
namespace {

// Carries the user's message from any depth of the parsing to the one catch below, and does not
// leave ParseDemoCommandLine.
struct BadFlag {
    std::string Message;
};

template <class Int>
Int Number(const std::string& flag, const std::string& text, Int min, Int max) {
    Int value{};
    const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end test refuses "12x". It
    // takes no leading space or plus sign, and a number too big for Int comes back as an error
    // rather than wrapped.
    if (failed != std::errc() || end != text.data() + text.size() || value < min || value > max)
        throw BadFlag{flag + " needs a whole number from " + std::to_string(min) + " to " +
                      std::to_string(max) + ", not '" + text + "'"};
    return value;
}

ServerAddress Address(const std::string& text) {
    // The last colon splits off the port, since an IPv6 host has colons of its own: "[::1]:4446"
    // gives "[::1]" and "4446".
    const size_t colon = text.rfind(':');
    const BadFlag bad{"--server needs HOST:PORT, not '" + text + "'"};
    if (colon == std::string::npos || colon == 0) throw bad;
    std::string host = text.substr(0, colon);
    if (host.front() == '[') {
        // Fewer than three characters means empty brackets. The brackets are dropped because the
        // resolver is given the bare address.
        if (host.size() < 3 || host.back() != ']') throw bad;
        host = host.substr(1, host.size() - 2);
    }
    ServerAddress address;
    address.Host = host;
    address.Port = Number<uint16_t>("--server's port", text.substr(colon + 1), 1, 65535);
    return address;
}

}  // namespace

std::optional<DemoCommandLine> ParseDemoCommandLine(const std::vector<std::string>& args,
                                                    std::string* error) {
    DemoCommandLine line;
    constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();
    try {
        for (size_t i = 0; i < args.size(); ++i) {
            const std::string& flag = args[i];
            if (flag == "--help" || flag == "-h") {
                // Parsing goes on after this, so a bad option later in the list still gives an
                // error instead of the help.
                line.Help = true;
                continue;
            }
            if (flag == "--plan") {
                line.PlanOnly = true;
                continue;
            }
            // From here on an option takes the next argument as its value, whatever that looks
            // like. An unknown option in last place also ends up here, hence the double wording.
            if (i + 1 >= args.size()) throw BadFlag{"unknown option or missing value: " + flag};
            const std::string& value = args[++i];
            PlanSettings& plan = line.Plan;
            if (flag == "--server") {
                line.Server = Address(value);
            } else if (flag == "--players") {
                plan.Players = Number<int>(flag, value, 1, kMaxDemoPlayers);
            } else if (flag == "--seed") {
                plan.Seed = Number<uint64_t>(flag, value, 0, std::numeric_limits<uint64_t>::max());
            } else if (flag == "--top") {
                plan.TopScore = Number<int32_t>(flag, value, 1, kMaxInt);
            } else if (flag == "--bottom") {
                plan.BottomScore = Number<int32_t>(flag, value, 1, kMaxInt);
            } else if (flag == "--avatars") {
                plan.Avatars = Number<int32_t>(flag, value, 1, 1000);
            } else if (flag == "--max-score-per-report") {
                plan.MaxScorePerReport = Number<int32_t>(flag, value, 1, kMaxInt);
            } else if (flag == "--max-score-reports") {
                plan.MaxReports = Number<int32_t>(flag, value, 1, 1000);
            } else if (flag == "--timeout") {
                line.Timeout = std::chrono::seconds(Number<int>(flag, value, 1, 600));
            } else {
                throw BadFlag{"unknown option: " + flag};
            }
        }
    } catch (const BadFlag& bad) {
        *error = bad.Message;
        return std::nullopt;
    }
    return line;
}

}  // namespace hexolo::demo
