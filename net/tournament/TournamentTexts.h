#pragma once

#include <string>

namespace hexolo::TournamentTexts {

inline constexpr const char* Finished = "Finished";
inline constexpr const char* NeedInternet = "YOU NEED CONNECT TO THE INTERNET";
inline constexpr const char* NoSeason = "NO SEASON";
inline constexpr const char* WaitNewSeason = "WAIT FOR NEW SEASON";

// Whole seconds left, rounded up so that a running season never reads 00:00:00.
long long WholeSeconds(double seconds);
// "05:04:03"; with a day or more "2D 05:04:03".
std::string Countdown(double seconds);
// "05:04:03"; with a day or more "2.05:04:03".
std::string DaysCountdown(double seconds);

}  // namespace hexolo::TournamentTexts
