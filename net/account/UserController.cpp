/*
 * Runs the player's account from stored credentials to a logged-in connection. A repeating routine
 * calls Login, which raises the request flag and starts the socket; once connected, OnConnected
 * sends a registration or a login through the packet handler. Each fixed tick checks the login's
 * time limit, pumps received packets into the handler and sends waiting scores. The handler
 * reports back through methods such as OnRegistered and OnLoginRefused. Without a socket the
 * controller works offline, so code that uses the socket tests it first.
 */
#include "net/account/UserController.h"

#include <chrono>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/KeyValueStore.h"
#include "net/NetHost.h"
#include "net/account/PopupNotification.h"
#include "net/messages/CPacketHandler.h"

namespace hexolo {

UserController* UserController::instance_ = nullptr;

// clock_ and log_ are references, either to the objects given in the settings or to this
// controller's own, so supplied ones must outlive the controller.
UserController::UserController(UserSettings settings)
    : settings_(std::move(settings)),
      clock_(settings_.Clock != nullptr ? *settings_.Clock : systemClock_),
      log_(settings_.Log != nullptr ? *settings_.Log : gameLog_),
      tournament_(clock_) {
    // The first controller becomes the instance; a further one leaves it alone, and the destructor
    // clears it only for its owner.
    if (instance_ == nullptr) instance_ = this;
    // The handler and the socket need each other. The handler is made first and looks up socket_
    // at each call, so it also works while there is none.
    handler_ = std::make_unique<CPacketHandler>(
        *this,
        [this](const CPacket& packet) {
            if (socket_ != nullptr) socket_->Send(packet);
        },
        [this] {
            if (socket_ != nullptr) socket_->OnHeartBeat();
        });
    if (settings_.Server) {
        socket_ = std::make_unique<CSocket>(
            *settings_.Server,
            CSocket::Dependencies{
                log_, clock_, flags_, [this](CPacket& packet) { handler_->OnReceive(packet); },
                [this](int32_t type, const std::string& userId, const std::string& password) {
                    OnConnected(type, userId, password);
                }});
    }
}

UserController::~UserController() {
    // Goes first because the socket's callbacks use handler_ and its thread may touch flags_,
    // which must both still exist.
    socket_.reset();
    if (instance_ == this) instance_ = nullptr;
}

void UserController::Start() {
    StartRoutine(StartLogin());
    StartTournamentRoutines();
}

void UserController::FixedUpdate(float dt) {
    if (socket_ != nullptr) {
        CheckLoginTimeout();
        socket_->ProcessQueue(dt);
    }
    // Outside the socket test, so it is called offline as well.
    SendOutbox();
}

void UserController::OnQuit() {
    // Joins the connection's thread; the game is offline from here on.
    socket_.reset();
    flags_.LoginFail();
}

// --- Stored values ---------------------------------------------------------------------------

std::string UserController::UserId() const {
    return GetWorld().Store().GetString(KeyUserId);
}

void UserController::SetUserId(std::string_view userId) {
    GetWorld().Store().SetString(KeyUserId, userId);
}

std::string UserController::UserPassWord() const {
    return GetWorld().Credentials().GetSecret(KeyUserPassWord).value_or("");
}

void UserController::SetUserPassWord(std::string_view password) {
    GetWorld().Credentials().SetSecret(KeyUserPassWord, password);
}

std::string UserController::UserName() const {
    return GetWorld().Store().GetString(KeyUserName);
}

void UserController::SetUserName(std::string_view name) {
    GetWorld().Store().SetString(KeyUserName, name);
}

int32_t UserController::AvatarId() const {
    return GetWorld().Store().GetInt(KeyAvatarId, 0);
}

void UserController::SetAvatarId(int32_t avatarId) {
    GetWorld().Store().SetInt(KeyAvatarId, avatarId);
}

int32_t UserController::LevelUnlockTournament() const {
    // The default applies only while nothing is stored under the key.
    return GetWorld().Store().GetInt(KeyLevelUnlockTournament, DefaultLevelUnlockTournament);
}

int32_t UserController::CurrentLevel() const {
    // A live NetHost takes precedence; the stored counter is the fallback when there is none.
    if (NetHost::Instance != nullptr) return NetHost::Instance->LevelIndex();
    return GetWorld().Store().GetInt("CurrentLevel", 0);
}

bool UserController::HaveAccount() const {
    // These sizes are bytes. An id of "12" counts as no account however long the password is, and
    // so does an empty value.
    return UserId().size() >= 3 && UserPassWord().size() >= 3;
}

// --- Login -----------------------------------------------------------------------------------

Routine UserController::StartLogin() {
    for (;;) {
        // The loop does not end after a login, so when a closed connection has cleared the flags,
        // a later pass tries again.
        if (Online() && !flags_.IsLoginRequest && CurrentLevel() >= LevelUnlockLogin) {
            Log::Info(LoginLogLine);
            Login();
        }
        co_await WaitSeconds(settings_.LoginPeriod);
    }
}

void UserController::Login() {
    if (socket_ == nullptr || CurrentLevel() < LevelUnlockLogin) return;
    // Login can be called from outside the routine too, so it makes its own check against starting
    // a second attempt.
    if (flags_.IsLoginRequest || flags_.IsLogined) return;
    // Raised first: a connection lost at once must find it set, to clear it.
    flags_.IsLoginRequest = true;
    // CheckLoginTimeout measures from here, so the time spent connecting counts towards the limit.
    loginStarted_ = clock_.Now();
    // Chosen before connecting and handed back to OnConnected, which picks the matching request.
    const int32_t type = HaveAccount() ? CCommon::CT_LOGIN : CCommon::CT_AUTO_REGISTER;
    socket_->StartSocket(type, UserId(), UserPassWord());
}

void UserController::OnConnected(int32_t connectType, const std::string& userId,
                                 const std::string& password) {
    if (connectType == CCommon::CT_AUTO_REGISTER) {
        handler_->RequestAutoRegister();
    } else if (connectType == CCommon::CT_LOGIN) {
        handler_->RequestLogin(userId, password);
    }
}

void UserController::CheckLoginTimeout() {
    if (!flags_.IsLoginRequest || flags_.IsLogined) return;
    // OnRegistered does not restart the clock, so a registration and the login that follows it
    // share one limit.
    const std::chrono::duration<double> waited = clock_.Now() - loginStarted_;
    if (waited.count() <= settings_.LoginReplyTimeout) return;
    log_.Info("login timed out");
    CloseConnection();
}

void UserController::CloseConnection() {
    if (socket_ != nullptr) socket_->Close();
    // Clearing the flags is what allows the next pass of StartLogin to connect again; it happens
    // even with no socket.
    flags_.LoginFail();
}

void UserController::OnRegistered(const std::string& userId, const std::string& password) {
    // The password first: an id without it would count as no account and register again,
    // which is what a kill between the two writes should lead to.
    SetUserPassWord(password);
    SetUserId(userId);
    // Refusals counted against the previous account must not count against the new one.
    rejectedLogins_ = 0;
    handler_->RequestLogin(userId, password);
}

void UserController::OnLoginRefused(int32_t result) {
    // Only a checked password counts; a throttled login says nothing about the account.
    if (result != CCommon::RESULT_FAILED) return;
    // With a limit of 3, the first two refusals give 1 and 2 and return here; the third gives 3
    // and goes on to drop the account.
    if (++rejectedLogins_ < settings_.RejectedLoginsBeforeRegister) return;
    rejectedLogins_ = 0;
    log_.Info("the stored account is refused again and again: registering a new one");
    // An empty id is enough to make HaveAccount false, so the next Login registers. The old
    // password stays stored until OnRegistered overwrites it.
    SetUserId("");
}

// --- Names and avatars -----------------------------------------------------------------------

RenameCheck::Verdict UserController::Rename(const std::string& text) {
    const RenameCheck::Verdict verdict = RenameCheck::Check(text, UserName());
    switch (verdict) {
        case RenameCheck::Verdict::Send:
            // Only asks the server; the stored name is not changed here, so UserName still returns
            // the old one after this call.
            handler_->RequestRename(text);
            break;
        case RenameCheck::Verdict::TooLong:
        case RenameCheck::Verdict::TooShort:
            // Without a pop-up the message is skipped, but the caller still learns the outcome
            // from the returned verdict.
            if (PopupNotification::Instance != nullptr)
                PopupNotification::Instance->Show(RenameCheck::Message(verdict));
            break;
        case RenameCheck::Verdict::Unchanged:
            break;
    }
    return verdict;
}

void UserController::RefreshName() {
    // Reads the stored name, so the new one must be stored before this is called.
    if (NetHost::Instance != nullptr) NetHost::Instance->SetNameField(UserName());
    RefreshRankName();
}

void UserController::RefreshAvatar() {
    RefreshRankAvatar();
}

}  // namespace hexolo
