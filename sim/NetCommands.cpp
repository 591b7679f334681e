// Driver commands for the ranking client: waiting for the login, renames and avatar changes,
// opening the account's pop-ups and pressing their buttons, and the "account" part of `state` (only
// when a server is configured, so that offline runs answer as they always did).
#include <chrono>
#include <string>
#include <thread>

#include "engine/core/Object.h"
#include "net/account/PopupReAvatar.h"
#include "net/account/PopupRename.h"
#include "net/account/RenameCheck.h"
#include "net/account/UserController.h"
#include "sim/Commands.h"
#include "sim/JsonWriter.h"
#include "sim/SimArgs.h"
#include "sim/SimDriver.h"

namespace hexolo {

namespace {

constexpr double kDefaultWait = 10.0;  // seconds

UserController& User() {
    UserController* user = UserController::GetInstance();
    if (user == nullptr) throw SimError{"the scene has no account"};
    return *user;
}

UserController& OnlineUser() {
    UserController& user = User();
    if (!user.Online()) throw SimError{"offline: start hexolo-sim with --server HOST:PORT"};
    return user;
}

// Frames at their real pace (the server answers in real time) until `done` or `seconds`.
bool RunPaced(SimDriver& driver, const std::function<bool()>& done, double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(SimDriver::FrameTime));
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(seconds));
    auto next = Clock::now();
    while (!done()) {
        if (Clock::now() > deadline) return false;
        driver.Frame();
        next += frame;
        std::this_thread::sleep_until(next);
    }
    return true;
}

double WaitSeconds(const SimCommand& command, size_t index) {
    if (command.Args.size() <= index) return kDefaultWait;
    return static_cast<double>(SimArgs::Int(command.Args[index], 1, 600, "seconds"));
}

void WaitLogin(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    SimArgs::Expect(command, 0, 1, "wait-login [SECONDS]");
    UserController& user = OnlineUser();
    const double seconds = WaitSeconds(command, 0);
    if (!RunPaced(
            driver, [&user] { return user.IsLogined(); }, seconds))
        throw SimError{"not logged in after " + std::to_string(static_cast<int>(seconds)) + " s"};
    out.Key("userId").String(user.UserId());
}

void NetFrames(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    SimArgs::Expect(command, 1, 1, "net-wait SECONDS");
    const double seconds = WaitSeconds(command, 0);
    RunPaced(
        driver, [] { return false; }, seconds);
    out.Key("seconds").Int(static_cast<int64_t>(seconds));
}

const char* VerdictName(RenameCheck::Verdict verdict) {
    switch (verdict) {
        case RenameCheck::Verdict::Unchanged:
            return "unchanged";
        case RenameCheck::Verdict::TooLong:
            return "too-long";
        case RenameCheck::Verdict::TooShort:
            return "too-short";
        case RenameCheck::Verdict::Send:
            return "sent";
    }
    return "";
}

// rename NAME...: the rename check of the name fields; logged in, a sent name waits for the
// reply.
void Rename(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    if (command.Args.empty()) throw SimError{"usage: rename NAME"};
    std::string name;
    for (const std::string& word : command.Args) name += (name.empty() ? "" : " ") + word;
    UserController& user = User();
    const RenameCheck::Verdict verdict = user.Rename(name);
    if (verdict == RenameCheck::Verdict::Send && user.IsLogined())
        RunPaced(
            driver, [&] { return user.UserName() == name; }, kDefaultWait);
    out.Key("verdict").String(VerdictName(verdict)).Key("name").String(user.UserName());
}

// avatar N: chosen in the avatar pop-up and confirmed; logged in, waits for the reply.
void Avatar(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    SimArgs::Expect(command, 1, 1, "avatar N");
    PopupReAvatar* popup = PopupReAvatar::Instance;
    if (popup == nullptr) throw SimError{"the scene has no avatar pop-up"};
    const auto id = SimArgs::Int(command.Args[0], 0,
                                 static_cast<long long>(popup->AvatarList.size()) - 1, "avatar");
    UserController& user = User();
    popup->Show();
    popup->AvatarList[static_cast<size_t>(id)]->OnButtonSelect();
    popup->OnButtonConfirm();
    driver.Frame();
    if (user.Online())
        RunPaced(
            driver, [&] { return user.AvatarId() == static_cast<int32_t>(id); }, kDefaultWait);
    out.Key("avatar").Int(user.AvatarId());
}

// popup rename|avatar: opens the account's pop-up as its screen control would.
void Popup(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    SimArgs::Expect(command, 1, 1, "popup rename|avatar");
    const std::string& name = command.Args[0];
    if (name == "rename" && PopupRename::Instance != nullptr) {
        PopupRename::Instance->Show();
    } else if (name == "avatar" && PopupReAvatar::Instance != nullptr) {
        PopupReAvatar::Instance->Show();
    } else {
        throw SimError{"usage: popup rename|avatar"};
    }
    driver.Frame();
    out.Key("popup").String(name);
}

void WriteAccount(JsonWriter& out) {
    const UserController* user = UserController::GetInstance();
    if (user == nullptr || !user->Online()) return;
    out.Key("account").BeginObject();
    out.Key("logined").Bool(user->IsLogined());
    out.Key("loginRequest").Bool(user->IsLoginRequest());
    out.Key("userId").String(user->UserId());
    out.Key("name").String(user->UserName());
    out.Key("avatar").Int(user->AvatarId());
    out.EndObject();
}

Object* OwnerOf(const Component* component) {
    return component != nullptr ? &component->Owner() : nullptr;
}

}  // namespace

void RegisterNetCommands(SimDriver& driver) {
    SimDriver* d = &driver;
    driver.Register("wait-login", [d](const SimCommand& c, JsonWriter& o) { WaitLogin(*d, c, o); });
    driver.Register("net-wait", [d](const SimCommand& c, JsonWriter& o) { NetFrames(*d, c, o); });
    driver.Register("rename", [d](const SimCommand& c, JsonWriter& o) { Rename(*d, c, o); });
    driver.Register("avatar", [d](const SimCommand& c, JsonWriter& o) { Avatar(*d, c, o); });
    driver.Register("popup", [d](const SimCommand& c, JsonWriter& o) { Popup(*d, c, o); });
    driver.AddButton(
        "PopupRename.OnButtonRename", [] { return OwnerOf(PopupRename::Instance); },
        "ButtonRename");
    driver.AddButton(
        "PopupRename.OnButtonClose", [] { return OwnerOf(PopupRename::Instance); }, "ButtonClose");
    driver.AddButton(
        "PopupReAvatar.OnButtonConfirm", [] { return OwnerOf(PopupReAvatar::Instance); },
        "ButtonConfirm");
    driver.AddButton(
        "PopupReAvatar.OnButtonClose", [] { return OwnerOf(PopupReAvatar::Instance); },
        "ButtonClose");
    driver.AddState(WriteAccount);
}

}  // namespace hexolo
