#pragma once

#include <string>

#include <vector>
#include "net/connection/SteadyClock.h"

#include "net/tournament/RankController.h"
#include "net/tournament/RankSuccess.h"
#include "tests/net/account/AccountFixture.h"

namespace hexolo::testing {

// The account offline with the rank screen, a player past the tournament's unlock level and
// replies from the server fed to the handler.
class TournamentFixture : public AccountFixture {
  protected:
    static constexpr const char* kMe = "me12345678";

    void SetUp() override {
        AccountFixture::SetUp();
        store.SetString(UserController::KeyUserId, kMe);
        store.SetString(UserController::KeyUserName, "Robin");
        host.Level = UserController::DefaultLevelUnlockTournament;
        Build(Settings());
    }

    // Offline, on the test's steady clock.
    UserSettings Settings() {
        UserSettings settings;
        settings.Clock = &steady;
        return settings;
    }

    // Logged in, taking part in season `season` which ends in `seconds`.
    void EnterSeason(int32_t season = 5, double seconds = 3600) {
        user->LoginSuccess();
        user->Tournament().SetCurentMySeasonId(season);
        Receive(TournamentInfo{season, seconds, {}});
    }

    // A list of `count` players; the player is at `mine` (none when negative).
    static GetRankTournamentReply List(int count, int mine = -1) {
        GetRankTournamentReply reply;
        for (int i = 0; i < count; ++i) {
            UserRankData entry;
            entry.UserId = i == mine ? std::string(kMe) : "player" + std::to_string(i);
            entry.RealName = i == mine ? "Robin" : "Name" + std::to_string(i);
            entry.Country = "VN";
            entry.Score = 1000 - i * 10;
            entry.AvatarId = i % 5;
            entry.Rank = i;
            reply.Ranks.push_back(entry);
        }
        return reply;
    }

    RankController& rank() { return *RankController::Instance; }
    size_t RowsShown() {
        size_t shown = 0;
        for (const ItemRank* row : rank().Items)
            if (row->Owner().ActiveSelf()) ++shown;
        return shown;
    }
    bool Shown(const Component* component) const { return component->Owner().ActiveSelf(); }

    ManualSteadyClock steady;
};

}  // namespace hexolo::testing
