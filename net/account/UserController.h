#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "net/account/GameNetLog.h"
#include "net/account/RenameCheck.h"
#include "net/account/UserSettings.h"
#include "net/connection/CSocket.h"
#include "net/connection/LoginFlags.h"
#include "net/connection/SteadyClock.h"
#include "net/tournament/TournamentState.h"

namespace hexolo {

class CPacketHandler;

// The player's server account: the stored credentials, display name and avatar, the login
// state, and the connection that serves them. A login starts at once and every LoginPeriod
// while none is pending or done; the connection is pumped on every fixed-rate tick, one
// received message per tick. Also holds the tournament state the server sends.
class UserController : public Component {
  public:
    static constexpr size_t UserNameMinLength = RenameCheck::MinCharacters;
    // The level counter from which the game logs in; with 0 it always does.
    static constexpr int32_t LevelUnlockLogin = 0;
    static constexpr int32_t DefaultLevelUnlockTournament = 9;
    static constexpr const char* LoginLogLine = "=>>>>>>>>>>> dang login";

    // Stored keys. The password is a secret and lives in the credential store only.
    static constexpr const char* KeyUserId = "UserId";
    static constexpr const char* KeyUserPassWord = "UserPassWord";
    static constexpr const char* KeyUserName = "UserName";
    static constexpr const char* KeyAvatarId = "AvatarId";
    static constexpr const char* KeyLevelUnlockTournament = "LevelUnlockTournament";

    static UserController* GetInstance() { return instance_; }

    explicit UserController(UserSettings settings = {});
    ~UserController() override;

    void Start() override;
    void FixedUpdate(float dt) override;
    // The connection and its thread end with the app.
    void OnQuit() override;

    // --- Account ---------------------------------------------------------------------------
    // Starts a connection for a login (or, without an account, a registration) unless one is
    // pending or done, or the game is offline.
    void Login();
    void LoginSuccess() { flags_.LoginSuccess(); }
    void LoginFail() { flags_.LoginFail(); }
    void LoginCancel() { flags_.LoginFail(); }
    bool IsLogined() const { return flags_.IsLogined; }
    bool IsLoginRequest() const { return flags_.IsLoginRequest; }
    // An account id and a password of 3 or more characters each are stored.
    bool HaveAccount() const;
    bool Online() const { return socket_ != nullptr; }
    // The connection is up (always, offline: replies are then fed by hand).
    bool LinkUp() const { return socket_ == nullptr || socket_->IsConnected(); }

    std::string UserId() const;
    void SetUserId(std::string_view userId);
    std::string UserPassWord() const;
    void SetUserPassWord(std::string_view password);
    std::string UserName() const;
    void SetUserName(std::string_view name);
    int32_t AvatarId() const;
    void SetAvatarId(int32_t avatarId);
    // Stored "LevelUnlockTournament" (read only), 9 when absent.
    int32_t LevelUnlockTournament() const;
    // The level counter (0 for the first level).
    int32_t CurrentLevel() const;

    // The rename check of the editable name fields: nothing for the current name, a message
    // for a bad length, else the rename request.
    RenameCheck::Verdict Rename(const std::string& text);

    // --- What the message handlers report --------------------------------------------------
    // Registered: the credentials are stored and the new account logs in on this connection.
    void OnRegistered(const std::string& userId, const std::string& password);
    // A login refused with this result (neither success nor "no such account").
    void OnLoginRefused(int32_t result);
    // Drops the connection; both login flags are cleared.
    void CloseConnection();
    // The stored name or avatar changed: the screens that show them follow.
    void RefreshName();
    void RefreshAvatar();

    // --- Tournament ------------------------------------------------------------------------
    TournamentState& Tournament() { return tournament_; }
    const TournamentState& Tournament() const { return tournament_; }
    bool IsEnoughLevel() const { return CurrentLevel() >= LevelUnlockTournament(); }
    bool IsEventMyTournament() const { return tournament_.IsEventMyTournament(IsEnoughLevel()); }
    bool IsEventTournament() const { return tournament_.IsEventTournament(IsEnoughLevel()); }
    bool HaveSeason() const { return tournament_.HaveSeason(); }
    std::string GetTimeRemainTournament() const { return tournament_.GetTimeRemainTournament(); }
    std::string GetWaitTimeRemainTournament() const {
        return tournament_.GetWaitTimeRemainTournament(IsLogined());
    }
    // A score reached in a level, for the running season.
    void UpdateScoreTournament(int32_t score);
    // Asks for the ranking list when it is due, or now.
    void RequestGetListRanks(bool isNow);
    // Claims the ended season's reward when the player may.
    void RequestGetRewardTopOldSeason();
    void ProcessGetListRanks(const std::vector<UserRankData>& ranks,
                             const std::optional<UserRankData>& rankMe);
    // A claimed reward the server granted: paid once, for ranks 1-20, with the pop-up.
    void ProcessGetRewardTopOldSeason(int32_t rank);
    // The server's answer to the oldest score report waiting for one.
    void OnScoreReportAnswered(bool accepted);
    void OnRewardRefused(int32_t rewardId);
    void ShowRankLoading();
    void HideRankLoading();
    // A reward claim went out within the last hour (on the steady clock).
    bool IsRequestGetRewardTopTournament() const;
    // Scores sent and not yet answered (one at most).
    int32_t ScoresInFlight() const { return scoresInFlight_; }

    CPacketHandler& Handler() { return *handler_; }
    CSocket* Socket() { return socket_.get(); }
    const UserSettings& Settings() const { return settings_; }

  private:
    Routine StartLogin();
    void StartTournamentRoutines();
    Routine CountDown();
    Routine RequestPacing();
    // The oldest tournament score waiting for the server, sent once a season is known and the
    // previous report is answered and far enough back.
    void SendOutbox();
    void RefreshRankName();
    void RefreshRankAvatar();
    void OnConnected(int32_t connectType, const std::string& userId, const std::string& password);
    // A login or registration with no result for too long is dropped.
    void CheckLoginTimeout();

    static UserController* instance_;

    UserSettings settings_;
    SystemSteadyClock systemClock_;
    const SteadyClock& clock_;
    GameNetLog gameLog_;
    NetLog& log_;
    AtomicLoginFlags flags_;
    TournamentState tournament_;
    SteadyClock::TimePoint loginStarted_{};
    int32_t rejectedLogins_ = 0;
    int32_t scoresInFlight_ = 0;
    bool reportedOnce_ = false;
    SteadyClock::TimePoint lastScoreReport_{};
    // The ended season of the claim sent, until its answer comes; -1 for none.
    int32_t pendingClaimSeason_ = -1;
    bool rewardRequested_ = false;
    SteadyClock::TimePoint rewardRequestedAt_{};
    std::unique_ptr<CPacketHandler> handler_;
    // Last: its thread ends (and no completion can touch the flags) before the rest goes.
    std::unique_ptr<CSocket> socket_;
};

}  // namespace hexolo
