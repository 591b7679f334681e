/*
 * Holds the tournament's last known data and derives from it whether a season runs and which text
 * to show. The season counts as running only while the deadline lies ahead, so the checks turn
 * false by themselves when time runs out, without a message.
 */
#include "net/tournament/TournamentState.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "look/Palette.h"
#include "net/tournament/TournamentTexts.h"

namespace hexolo {
namespace {

// "#RRGGBB" for a rich-text colour tag.
std::string HexOf(Color color) {
    // Clamping keeps each channel at two hex digits, so "#", six digits and the terminator fill
    // the 8 bytes exactly. A value of 0.5 gives 127.5, rounded to 128, or "80".
    const auto channel = [](float value) {
        return static_cast<int>(std::lround(std::clamp(value, 0.f, 1.f) * 255.f));
    };
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", channel(color.r), channel(color.g),
                  channel(color.b));
    return text;
}

}  // namespace

void TournamentState::SetTournamentInfo(int32_t seasonId, double timeRemain) {
    m_seasonTournamentId = seasonId;
    // Written as a negation so that NaN is turned away too. An earlier deadline then stays in
    // force.
    if (!(timeRemain > 0)) return;
    // Far-off ends are capped (a century) so the deadline cannot overflow the clock.
    const double seconds = std::min(timeRemain, 100.0 * 365 * 86400);
    seasonEnd_ = clock_.Now() + std::chrono::duration_cast<SteadyClock::TimePoint::duration>(
                                    std::chrono::duration<double>(seconds));
    hasSeasonEnd_ = true;
}

double TournamentState::TimeRemainEvent() const {
    if (!hasSeasonEnd_) return 0;
    const std::chrono::duration<double> left = seasonEnd_ - clock_.Now();
    return std::max(0.0, left.count());
}

void TournamentState::SetSeasonOldId(int32_t seasonId, int32_t oldRank) {
    m_mySeasonOldId = seasonId;
    m_myOldRank = oldRank;
}

void TournamentState::ClearSeasonOld() {
    m_mySeasonOldId = -1;
    m_myOldRank = -1;
}

void TournamentState::SetMyRankData(const UserRankData& data) {
    m_myRankData = data;
    m_currentScore = data.Score;
}

bool TournamentState::IsEventMyTournament(bool enoughLevel) const {
    return TimeRemainEvent() > 0 && m_currentMySeasonId >= 0 && enoughLevel;
}

bool TournamentState::IsEventTournament(bool enoughLevel) const {
    return TimeRemainEvent() > 0 && m_seasonTournamentId >= 0 && enoughLevel;
}

// The list is required as well, so a running season still counts as absent until its ranks arrive.
bool TournamentState::HaveSeason() const {
    return m_seasonTournamentId >= 0 && !m_listRankData.empty() && TimeRemainEvent() > 0;
}

std::string TournamentState::GetTimeRemainTournament() const {
    if (!HaveSeason()) return TournamentTexts::Finished;
    return TournamentTexts::Countdown(TimeRemainEvent());
}

// Checked in order: no login, no time left, then the countdown. The last case is reached with time
// remaining, when the screen still has no season to show.
std::string TournamentState::GetWaitTimeRemainTournament(bool logined) const {
    if (!logined) return TournamentTexts::NeedInternet;
    const double left = TimeRemainEvent();
    if (!(left > 0)) return TournamentTexts::NoSeason;
    return std::string(TournamentTexts::WaitNewSeason) + "\n<color=" + HexOf(Look::kYellow) + ">" +
           TournamentTexts::DaysCountdown(left) + "</color>";
}

}  // namespace hexolo
