#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hexolo::demo {

// The most players one plan makes.
inline constexpr int kMaxDemoPlayers = 10000;

// What a demo group looks like, and the server's limits the score reports must keep to.
struct PlanSettings {
    int Players = 49;
    uint64_t Seed = 1;
    // The first player's score and the last one's; the others fall between them.
    int32_t TopScore = 1500;
    int32_t BottomScore = 4;
    // The game has twelve avatar pictures.
    int32_t Avatars = 12;
    // hexolo-server's --max-score-per-report and --max-score-reports.
    int32_t MaxScorePerReport = 1050;
    int32_t MaxReports = 10;
};

// One demo player: a first name, an avatar and the score reports that add up to its score.
struct DemoPlayer {
    std::string Name;
    int32_t AvatarId = 0;
    std::vector<int32_t> Reports;

    int32_t Score() const;
};

// The fixed list of first names the players are named from (each 3 to 8 characters).
const std::vector<std::string_view>& DemoNames();

// The same players for the same settings: names drawn from DemoNames without repeats (a number
// added once the list is used up), no two neighbours with the same avatar, scores falling from
// TopScore to BottomScore (a few ties on the way), each split into a few reports of at most
// MaxScorePerReport. Throws std::invalid_argument, saying why, for settings that cannot
// be planned.
std::vector<DemoPlayer> MakeDemoPlan(const PlanSettings& settings);

}  // namespace hexolo::demo
