/*
 * Builds the CSV text row by row, where each row has to follow the column order of the header,
 * whether its level was played or failed.
 */
#include "bot/batch/StatsCsv.h"

#include <cstdio>

namespace hexolo {

namespace {

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Reasons may hold commas or quotes; a quoted field keeps them.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // A quote inside a quoted field is written twice, so that a reader does not take it for
        // the end of the field.
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::string StatsCsv(const std::vector<LevelStats>& levels) {
    std::string out =
        "level,status,wins,losses,games,mean_losing_score,max_losing_score,target,mean_moves,"
        "win_rate,win_rate_low95,win_rate_high95,error\n";
    for (const LevelStats& s : levels) {
        if (s.Failed) {
            // The commas stand for the empty statistics columns; a new column needs a comma here
            // as well as a field in the row below.
            out += std::to_string(s.Level) + ",failed,,,,,,,,,,," + Quoted(s.Error) + "\n";
            continue;
        }
        const LevelStats::Interval ci = s.WinRateInterval();
        // The closing comma leaves the error field of a played level empty.
        out += std::to_string(s.Level) + ",ok," + std::to_string(s.CountWin) + "," +
               std::to_string(s.CountLose) + "," + std::to_string(s.Games()) + "," +
               Fixed(s.MeanScoreLose(), 2) + "," + std::to_string(s.MaxScoreLose) + "," +
               std::to_string(s.TargetScore) + "," + Fixed(s.MeanMoves(), 2) + "," +
               Fixed(s.WinRate(), 4) + "," + Fixed(ci.Low, 4) + "," + Fixed(ci.High, 4) + ",\n";
    }
    return out;
}

}  // namespace hexolo
