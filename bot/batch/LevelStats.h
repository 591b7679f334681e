#pragma once

#include <cstdint>
#include <string>

namespace hexolo {

// The statistics of one level over the games a batch played on it.
struct LevelStats {
    int32_t Level = 0;
    int32_t CountWin = 0;
    int32_t CountLose = 0;
    int64_t TotalScoreLose = 0;
    int32_t MaxScoreLose = 0;
    int32_t TargetScore = 0;
    int64_t TotalMoves = 0;
    // The level could not be laid out; Error says why.
    bool Failed = false;
    std::string Error;

    // One finished game: won, or lost with its final score.
    void AddGame(bool won, int32_t score, int32_t moves);
    int32_t Games() const { return CountWin + CountLose; }
    // The mean final score of the lost games; 0 when none was lost.
    double MeanScoreLose() const;
    double MeanMoves() const;
    double WinRate() const;
    // The 95 % (Wilson score) interval of the win rate; [0, 1] without games.
    struct Interval {
        double Low = 0;
        double High = 1;
    };
    Interval WinRateInterval() const;

    // The line the batch appends for the level: the level index, a tab, the wins, a tab and a
    // space, the losses, a tab, the mean losing score, a tab, the highest losing score, a tab,
    // the target. A level that could not be laid out reads "<level>\tfailed\t<reason>".
    std::string RecordLine() const;
};

// A number as single-precision plain decimal, as short as reads back exactly (50, 46.666668).
std::string PlainDecimal(double value);

}  // namespace hexolo
