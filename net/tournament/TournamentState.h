#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/connection/SteadyClock.h"
#include "net/protocol/messages/TournamentMessages.h"

namespace hexolo {

// What the game knows of the seasonal tournament, as the server last said; memory only, empty
// after every start. The season's end is kept as a deadline on a steady clock, so the remaining
// time never lags behind when frames are slow or the app was suspended.
class TournamentState {
  public:
    explicit TournamentState(const SteadyClock& clock) : clock_(clock) {}

    // From the server's messages.
    // The season id always; the remaining time only when above 0.
    void SetTournamentInfo(int32_t seasonId, double timeRemain);
    void SetTournamentSeasonId(int32_t seasonId) { m_seasonTournamentId = seasonId; }
    void SetCurentMySeasonId(int32_t seasonId) { m_currentMySeasonId = seasonId; }
    void SetSeasonOldId(int32_t seasonId, int32_t oldRank);
    // The ended season is settled (its reward was paid or refused for good).
    void ClearSeasonOld();
    void SetCurrentScore(int32_t score) { m_currentScore = score; }
    void AddCurrentScore(int32_t score) { m_currentScore += score; }
    // The player's own entry; its score becomes the current score.
    void SetMyRankData(const UserRankData& data);
    void SetListRankData(std::vector<UserRankData> ranks) { m_listRankData = std::move(ranks); }
    void SetIsRequestEvent(bool due) { m_isRequestEvent = due; }

    int32_t SeasonId() const { return m_seasonTournamentId; }
    int32_t CurrentMySeasonId() const { return m_currentMySeasonId; }
    // Seconds until the running season ends, never below 0.
    double TimeRemainEvent() const;
    int32_t CurrentScore() const { return m_currentScore; }
    const std::vector<UserRankData>& ListRankData() const { return m_listRankData; }
    const std::optional<UserRankData>& MyRankData() const { return m_myRankData; }
    bool IsRequestEvent() const { return m_isRequestEvent; }
    int32_t MySeasonOldId() const { return m_mySeasonOldId; }
    int32_t MyOldRank() const { return m_myOldRank; }
    // The own entry's score and 1-based rank; 0 without one.
    int32_t myScore() const { return m_myRankData ? m_myRankData->Score : 0; }
    int32_t myRank() const { return m_myRankData ? m_myRankData->GetRank() : 0; }

    // A season runs, the player takes part in it, and the player's level has reached the
    // tournament (enoughLevel).
    bool IsEventMyTournament(bool enoughLevel) const;
    // A season runs and the player's level has reached the tournament.
    bool IsEventTournament(bool enoughLevel) const;
    // A season runs and a list of it has arrived.
    bool HaveSeason() const;

    // "2D 05:04:03", "05:04:03", or "Finished" while no season with a list runs.
    std::string GetTimeRemainTournament() const;
    // What the rank screen says while it cannot show a season.
    std::string GetWaitTimeRemainTournament(bool logined) const;

  private:
    const SteadyClock& clock_;
    int32_t m_seasonTournamentId = -1;
    int32_t m_currentMySeasonId = -1;
    SteadyClock::TimePoint seasonEnd_{};
    bool hasSeasonEnd_ = false;
    int32_t m_currentScore = 0;
    std::vector<UserRankData> m_listRankData;
    std::optional<UserRankData> m_myRankData;
    bool m_isRequestEvent = false;
    int32_t m_mySeasonOldId = -1;
    int32_t m_myOldRank = -1;
};

}  // namespace hexolo
