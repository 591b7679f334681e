/*
 * Keeps running sums for a level and derives the means, the win rate and the output line from them
 * on demand. Only lost games add to the score figures, while moves count for both outcomes. With
 * nothing to divide by, the means and the rate read 0.
 */
#include "bot/batch/LevelStats.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace hexolo {

namespace {

// The two-sided 95 % point of the standard normal distribution.
constexpr double kZ95 = 1.959963984540054;

}  // namespace

void LevelStats::AddGame(bool won, int32_t score, int32_t moves) {
    TotalMoves += moves;
    if (won) {
        CountWin += 1;
        return;
    }
    CountLose += 1;
    TotalScoreLose += score;
    MaxScoreLose = std::max(MaxScoreLose, score);
}

double LevelStats::MeanScoreLose() const {
    return CountLose == 0 ? 0.0 : static_cast<double>(TotalScoreLose) / CountLose;
}

double LevelStats::MeanMoves() const {
    return Games() == 0 ? 0.0 : static_cast<double>(TotalMoves) / Games();
}

double LevelStats::WinRate() const {
    return Games() == 0 ? 0.0 : static_cast<double>(CountWin) / Games();
}

LevelStats::Interval LevelStats::WinRateInterval() const {
    const double n = Games();
    if (n == 0) return {};
    const double p = WinRate();
    const double z2 = kZ95 * kZ95;
    // Ten wins in ten give a centre of about 0.861 and a half-width of about 0.139, so the
    // interval runs from 0.72 to 1 instead of shrinking to a point.
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = kZ95 * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    // The clamps keep rounding from pushing a bound outside 0 to 1.
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

std::string LevelStats::RecordLine() const {
    if (Failed) return std::to_string(Level) + "\tfailed\t" + Error;
    return std::to_string(Level) + "\t" + std::to_string(CountWin) + "\t " +
           std::to_string(CountLose) + "\t" + PlainDecimal(MeanScoreLose()) + "\t" +
           std::to_string(MaxScoreLose) + "\t" + std::to_string(TargetScore);
}

std::string PlainDecimal(double value) {
    // The largest float has 39 digits before the point, so fixed notation fits.
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, static_cast<float>(value),
                                         std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    return std::string(text, end);
}

}  // namespace hexolo
