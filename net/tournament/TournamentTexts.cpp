/*
 * Turns seconds left into countdown text: both formatters round through one helper, split off full
 * days and print the rest with a shared clock.
 */
#include "net/tournament/TournamentTexts.h"

#include <cmath>
#include <cstdio>

namespace hexolo::TournamentTexts {
namespace {

// Full days wrap away in the hour field: 183845 seconds prints 03:04:05, and the caller puts the 2
// days in front.
std::string Clock(long long total) {
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600 % 24, total / 60 % 60,
                  total % 60);
    return text;
}

}  // namespace

long long WholeSeconds(double seconds) {
    // Written as a negated test so that NaN also ends here instead of reaching the integer cast.
    if (!(seconds > 0)) return 0;
    return static_cast<long long>(std::ceil(seconds));
}

std::string Countdown(double seconds) {
    const long long total = WholeSeconds(seconds);
    const long long days = total / 86400;
    return days > 0 ? std::to_string(days) + "D " + Clock(total) : Clock(total);
}

std::string DaysCountdown(double seconds) {
    const long long total = WholeSeconds(seconds);
    const long long days = total / 86400;
    return days > 0 ? std::to_string(days) + "." + Clock(total) : Clock(total);
}

}  // namespace hexolo::TournamentTexts
