/*
 * Works out a whole demo group in memory from the settings, with no network involved. MakeDemoPlan
 * checks the settings, then draws from one seeded Random in a fixed order: the name shuffle, the
 * scores, then an avatar and a report split for each player in turn. Adding, dropping or moving a
 * draw changes the plans that existing seeds give.
 */
#include "app/hexolo-demo-players/DemoPlan.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

#include "engine/platform/Random.h"

namespace hexolo::demo {
namespace {

// The server's display names hold 3 to 10 characters.
constexpr size_t kMaxNameCharacters = 10;
// Scores wander this far (per mille) off the smooth curve, so the list does not look made.
constexpr int kJitterPerMille = 120;

void Check(bool ok, const std::string& why) {
    if (!ok) throw std::invalid_argument(why);
}

// The steps below rely on these bounds: they divide by TopScore, MaxScorePerReport and the report
// count, and std::clamp needs its low end not above its high end.
void CheckSettings(const PlanSettings& s) {
    Check(s.Players >= 1 && s.Players <= kMaxDemoPlayers,
          "the number of players must be 1 to " + std::to_string(kMaxDemoPlayers));
    Check(s.BottomScore >= 1,
          "the lowest score must be at least 1 (a player without a score is in no group)");
    Check(s.TopScore >= s.BottomScore, "the top score must not be below the lowest score");
    Check(s.Avatars >= 1, "there must be at least one avatar");
    Check(s.MaxScorePerReport >= 1, "the largest score per report must be at least 1");
    Check(s.MaxReports >= 1, "the number of reports allowed must be at least 1");
}

bool StartsCharacter(char c) {
    // UTF-8 continuation bytes have the top bits 10; any other byte begins a character.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// The first `count` characters of a UTF-8 text.
std::string FirstCharacters(std::string_view text, size_t count) {
    size_t end = 0;
    for (size_t seen = 0; end < text.size(); ++end) {
        // Stops at the first byte of the character after the last one wanted, so no character is
        // cut in half: "Zoë" with count 2 gives "Zo". A shorter text comes back whole.
        if (StartsCharacter(text[end]) && seen++ == count) break;
    }
    return std::string(text.substr(0, end));
}

// Player i's name: the shuffled list, then its names again with a number.
std::string NameOf(const std::vector<std::string_view>& shuffled, int i) {
    // With 64 names, players 0 to 63 get a plain name, and player 64 is in round 1 and gets the
    // first shuffled name followed by 2.
    const size_t round = static_cast<size_t>(i) / shuffled.size();
    const std::string_view name = shuffled[static_cast<size_t>(i) % shuffled.size()];
    if (round == 0) return std::string(name);
    const std::string number = std::to_string(round + 1);
    // The number takes its room from the name, so the limit holds: in round 99 the number 100
    // leaves seven characters, and "Ngọc Anh" becomes "Ngọc An100".
    return FirstCharacters(name, kMaxNameCharacters - number.size()) + number;
}

std::vector<std::string_view> ShuffledNames(Random& random) {
    std::vector<std::string_view> names = DemoNames();
    // A Fisher-Yates shuffle: the upper bound of Range is exclusive, so a name may also stay where
    // it is.
    for (int i = static_cast<int>(names.size()) - 1; i > 0; --i) {
        std::swap(names[static_cast<size_t>(i)],
                  names[static_cast<size_t>(random.Range(0, i + 1))]);
    }
    return names;
}

// Falling from top to bottom along a geometric curve, a little off it (ties come, as in a real
// group), highest first.
std::vector<int32_t> Scores(const PlanSettings& s, Random& random) {
    const int n = s.Players;
    std::vector<int32_t> scores(static_cast<size_t>(n));
    const double top = s.TopScore;
    const double ratio = static_cast<double>(s.BottomScore) / top;
    for (int i = 0; i < n; ++i) {
        // Runs from 0 for the first player to 1 for the last. A lone player gets the top score,
        // which also avoids dividing by zero.
        const double along = n == 1 ? 0.0 : static_cast<double>(i) / (n - 1);
        const bool end = i == 0 || i == n - 1;
        // The two ends carry no jitter, so the top and bottom scores are met exactly; the others
        // are scaled by 0.88 to 1.12.
        const double jitter =
            end ? 1.0 : 1.0 + random.Range(-kJitterPerMille, kJitterPerMille + 1) / 1000.0;
        // Equal steps along the list multiply the score by an equal factor. From 1500 to 4 with 49
        // players, the middle one gets 1500 * sqrt(4 / 1500), about 77, before jitter.
        const auto score = static_cast<int32_t>(std::lround(top * std::pow(ratio, along) * jitter));
        scores[static_cast<size_t>(i)] = std::clamp(score, s.BottomScore, s.TopScore);
    }
    // Jitter can put a player above the one before, so the order is restored here.
    std::sort(scores.begin(), scores.end(), std::greater<>());
    return scores;
}

// One to three reports, more when the score needs them, split as evenly as whole points allow.
std::vector<int32_t> Reports(int32_t score, const PlanSettings& s, Random& random) {
    // Division rounded up: 1500 points at 1050 per report need 2549 / 1050 = 2 reports.
    const int32_t needed = (score + s.MaxScorePerReport - 1) / s.MaxScorePerReport;
    if (needed > s.MaxReports) {
        throw std::invalid_argument(
            "a score of " + std::to_string(score) + " needs " + std::to_string(needed) +
            " reports of at most " + std::to_string(s.MaxScorePerReport) +
            ", and the server takes " + std::to_string(s.MaxReports) +
            " in its window (lower the top score or raise the server's --max-score-reports)");
    }
    // Drawn even when needed is larger, so the report limits do not shift the names and avatars of
    // later players.
    const int32_t wanted = 1 + random.Range(0, 3);
    // Capping by score keeps every report at one point or more. The caps cannot push the count
    // below needed, which exceeds neither of them.
    const int32_t count = std::min({std::max(needed, wanted), s.MaxReports, score});
    std::vector<int32_t> reports(static_cast<size_t>(count), score / count);
    // The first reports take the remainder, one point each: 77 in three reports is 26, 26, 25.
    for (int32_t j = 0; j < score % count; ++j) ++reports[static_cast<size_t>(j)];
    return reports;
}

}  // namespace

int32_t DemoPlayer::Score() const {
    return std::accumulate(Reports.begin(), Reports.end(), 0);
}

const std::vector<std::string_view>& DemoNames() {
    // Built on the first call and kept. The views point at string literals, so copies of them stay
    // valid too.
    static const std::vector<std::string_view> names{
        "Mai",   "Theo",   "Ngọc Anh", "Ilya",   "Ravi",  "Amara",  "Sofia", "Hugo",
        "Yuki",  "Lena",   "Omar",     "Chloé",  "Mateo", "Aiko",   "Noah",  "Zara",
        "Emil",  "Priya",  "Lucas",    "Inès",   "Kofi",  "Freya",  "Jonas", "Leila",
        "Arjun", "Mila",   "Tomás",    "Hana",   "Finn",  "Nadia",  "Diego", "Elif",
        "Oskar", "Sana",   "Malik",    "Ava",    "Kenji", "Lucía",  "Felix", "Amina",
        "Jakub", "Rosa",   "Tariq",    "Ingrid", "Luca",  "Mei",    "Samir", "Nora",
        "Pablo", "Chiara", "Dmitri",   "Aylin",  "Kwame", "Elsa",   "Rohan", "Maya",
        "Björn", "Zoë",    "Hamza",    "Lin",    "Anouk", "Teodor", "Wen",   "Sione"};
    return names;
}

std::vector<DemoPlayer> MakeDemoPlan(const PlanSettings& settings) {
    CheckSettings(settings);
    Random random(settings.Seed);
    const std::vector<std::string_view> names = ShuffledNames(random);
    const std::vector<int32_t> scores = Scores(settings, random);
    std::vector<DemoPlayer> players;
    players.reserve(static_cast<size_t>(settings.Players));
    for (int i = 0; i < settings.Players; ++i) {
        DemoPlayer player;
        player.Name = NameOf(names, i);
        player.AvatarId = random.Range(0, settings.Avatars);
        // A repeat is moved on by 1 to Avatars - 1 places around the circle, which can never land
        // on the same avatar. With 12 avatars, a repeated 11 and a draw of 0 gives 12 % 12 = 0.
        // With a single avatar repeats are unavoidable, so the step is skipped.
        if (!players.empty() && settings.Avatars > 1 && player.AvatarId == players.back().AvatarId)
            player.AvatarId =
                (player.AvatarId + 1 + random.Range(0, settings.Avatars - 1)) % settings.Avatars;
        player.Reports = Reports(scores[static_cast<size_t>(i)], settings, random);
        players.push_back(std::move(player));
    }
    return players;
}

}  // namespace hexolo::demo
