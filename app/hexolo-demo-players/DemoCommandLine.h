/*
 * Holds what a run of the demo player tool was asked to do: where to connect, what to plan and how
 * long to wait. The parser fills a default-constructed value, and main looks at Help first, then
 * builds the plan, then uses PlanOnly to choose between printing and seeding.
 */
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/hexolo-demo-players/DemoPlan.h"
#include "app/hexolo-demo-players/DemoSeeder.h"

namespace hexolo::demo {

// Defaults for the server and the plan come from the initializers of ServerAddress and
// PlanSettings, so an empty argument list is a valid command.
struct DemoCommandLine {
    ServerAddress Server;
    PlanSettings Plan;
    // Applies to connecting and to each request separately, not to the whole run.
    std::chrono::milliseconds Timeout{10000};
    // Print the plan and connect to nothing.
    bool PlanOnly = false;
    // When set, main prints Usage to standard output and exits with 0 before any planning.
    bool Help = false;

    // The defaults quoted in this text are written by hand, so a changed initializer needs a
    // change here too.
    static constexpr const char* Usage =
        "usage: hexolo-demo-players [--server HOST:PORT] [--players N] [--seed S]\n"
        "                           [--top SCORE] [--bottom SCORE] [--avatars N]\n"
        "                           [--max-score-per-report N] [--max-score-reports N]\n"
        "                           [--timeout SECONDS] [--plan]\n"
        "Fills a running hexolo-server with demo players: each registered, named, given an\n"
        "avatar and a score, so a tournament group looks lived in.\n"
        "  --server HOST:PORT         the server (default 127.0.0.1:4446; [::1]:PORT for IPv6)\n"
        "  --players N                how many (default 49: one group of 50 with the player)\n"
        "  --seed S                   names, avatars and scores follow from it (default 1)\n"
        "  --top, --bottom SCORE      the highest and the lowest score (default 1500, 4)\n"
        "  --avatars N                avatar ids 0 to N-1 (default 12, the game's pictures)\n"
        "  --max-score-per-report N   the server's limits of the same names, which the score\n"
        "  --max-score-reports N      reports keep to (default 1050, 10)\n"
        "  --timeout SECONDS          for each answer of the server (default 10)\n"
        "  --plan                     print who would be made, connect to nothing\n";
};

// The options, or nothing with *error saying what is wrong.
std::optional<DemoCommandLine> ParseDemoCommandLine(const std::vector<std::string>& args,
                                                    std::string* error);

}  // namespace hexolo::demo
