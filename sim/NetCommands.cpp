// Driver commands for the ranking client: waiting for the login, renames and avatar changes,
// the account's pop-ups, the rank screen and their buttons, and the "account" and "tournament"
// parts of `state` (only when a server is configured, so that offline runs answer as they
// always did).
#include <chrono>
#include <string>
#include <thread>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "meta/home/BottomPanelController.h"
#include "meta/home/HomeController.h"
#include "net/account/PopupReAvatar.h"
#include "net/account/PopupRename.h"
#include "net/account/RenameCheck.h"
#include "net/account/UserController.h"
#include "net/tournament/RankController.h"
#include "net/tournament/RankSuccess.h"
#include "net/tournament/SeasonRecords.h"
#include "sim/Commands.h"
#include "sim/JsonWriter.h"
#include "sim/SimArgs.h"
#include "sim/SimDriver.h"

namespace hexolo {

namespace {

constexpr double kDefaultWait = 10.0;  // seconds

// Turns a missing account into a command error, so callers can use the reference without a null
// test.
UserController& User() {
    UserController* user = UserController::GetInstance();
    if (user == nullptr) throw SimError{"the scene has no account"};
    return *user;
}

// For commands that make no sense without a server; the others use User() and skip their waiting
// when offline or not logged in.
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
    // The wake-up times are counted from the start, not from the end of each frame. A frame that
    // overruns therefore shortens the sleeps after it, and a wake-up time already past does not
    // sleep at all, so the average pace holds.
    auto next = Clock::now();
    // The condition is tested before the first frame and before the deadline. One that already
    // holds costs no frame, and one that comes true in the last frame still counts as success. The
    // clock is read between frames, so a wait can run slightly past its limit.
    while (!done()) {
        if (Clock::now() > deadline) return false;
        driver.Frame();
        next += frame;
        std::this_thread::sleep_until(next);
    }
    return true;
}

// A missing argument means the default wait; a given one is read as whole seconds with 1 and 600
// as its bounds. The index is that of the optional argument in the command.
double WaitSeconds(const SimCommand& command, size_t index) {
    if (command.Args.size() <= index) return kDefaultWait;
    return static_cast<double>(SimArgs::Int(command.Args[index], 1, 600, "seconds"));
}

void WaitLogin(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    SimArgs::Expect(command, 0, 1, "wait-login [SECONDS]");
    UserController& user = OnlineUser();
    const double seconds = WaitSeconds(command, 0);
    // Running out of time is an error here, so a script cannot go on as if it were logged in. The
    // user id is written only after the login is confirmed.
    if (!RunPaced(
            driver, [&user] { return user.IsLogined(); }, seconds))
        throw SimError{"not logged in after " + std::to_string(static_cast<int>(seconds)) + " s"};
    out.Key("userId").String(user.UserId());
}

void NetFrames(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    SimArgs::Expect(command, 1, 1, "net-wait SECONDS");
    const double seconds = WaitSeconds(command, 0);
    // The condition never holds, so the frames run until the deadline and the false result is
    // expected. No account is needed, which lets the command be used to pass real time offline
    // too.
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
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new verdict lacks a name.
    return "";
}

// rename NAME...: the rename check of the name fields; logged in, a sent name waits for the
// reply.
void Rename(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    if (command.Args.empty()) throw SimError{"usage: rename NAME"};
    std::string name;
    // Joins the arguments with single spaces, so that a name may hold several words: "Big" and
    // "Bear" become "Big Bear". The first word gets no space before it.
    for (const std::string& word : command.Args) name += (name.empty() ? "" : " ") + word;
    UserController& user = User();
    const RenameCheck::Verdict verdict = user.Rename(name);
    // Other verdicts have no reply to wait for. A reply that does not come within the default wait
    // is no error: the answer then carries the name the account holds at that moment, so a caller
    // should compare it with the one asked for.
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
    // The size is made signed before 1 is taken off, so an empty list gives an upper bound of -1
    // instead of wrapping to a huge number. With 12 avatars the bounds are 0 and 11.
    const auto id = SimArgs::Int(command.Args[0], 0,
                                 static_cast<long long>(popup->AvatarList.size()) - 1, "avatar");
    UserController& user = User();
    // Goes through the pop-up's own handlers in a player's order: open, select, confirm. The
    // selection must come before the confirmation, which takes no id of its own.
    popup->Show();
    popup->AvatarList[static_cast<size_t>(id)]->OnButtonSelect();
    popup->OnButtonConfirm();
    driver.Frame();
    // Offline, the answer follows after the single frame above. Online, a timeout is not an error,
    // and the answer gives whatever avatar id the account has by then.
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
        // A pop-up that the scene does not have ends here as well, with the same message as an
        // unknown name.
        throw SimError{"usage: popup rename|avatar"};
    }
    driver.Frame();
    out.Key("popup").String(name);
}

// Counts the active row objects, not the entries of the tournament data, so it tells what is on
// the screen. Without a rank screen the count is 0.
size_t RowsShown() {
    const RankController* rank = RankController::Instance;
    size_t rows = 0;
    if (rank != nullptr)
        for (const ItemRank* row : rank->Items)
            if (row->Owner().ActiveSelf()) ++rows;
    return rows;
}

// rank: the ranking tab of the home screen, then frames until the list shows (or S seconds).
void Rank(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    SimArgs::Expect(command, 0, 1, "rank [SECONDS]");
    RankController* rank = RankController::Instance;
    BottomPanelController* tabs = BottomPanelController::Instance;
    const HomeController* home = HomeController::Instance;
    if (rank == nullptr || tabs == nullptr || home == nullptr) throw SimError{"no rank screen"};
    // An open ranking screen is left as it is, so the command can be repeated to wait again.
    // Otherwise the tab is pressed, which needs the home screen to be showing.
    if (!rank->Owner().ActiveSelf()) {
        if (!home->Owner().ActiveInHierarchy())
            throw SimError{"the ranking tab is on the home screen"};
        tabs->OnButtonSelectItem(BottomPanelController::TabRank);
        driver.Frame();
        // The press may leave the screen closed, and this is taken to mean that the level is too
        // low. The message adds 1 to the stored number: a value of 4 is reported as level 5.
        if (!rank->Owner().ActiveSelf())
            throw SimError{"the ranking opens from level " +
                           std::to_string(User().LevelUnlockTournament() + 1)};
    }
    const double seconds = WaitSeconds(command, 0);
    // Offline the wait is skipped and the list counts as not shown. A timeout gives the same false
    // rather than an error. The rows are counted again after one more frame, so their number can
    // differ from what ended the wait.
    const bool listed = User().Online() && RunPaced(
                                               driver, [] { return RowsShown() > 0; }, seconds);
    driver.Frame();
    out.Key("listed").Bool(listed).Key("rows").Int(static_cast<int64_t>(RowsShown()));
}

// Gathers from three places: the user's tournament state, the world's store for the unsent scores
// and the claimed seasons, and the live screens for what is showing. It writes nothing at all
// without an online account, so readers must accept that the key is absent.
void WriteTournament(JsonWriter& out) {
    const UserController* user = UserController::GetInstance();
    if (user == nullptr || !user->Online()) return;
    const TournamentState& t = user->Tournament();
    KeyValueStore& store = user->GetWorld().Store();
    out.Key("tournament").BeginObject();
    out.Key("seasonId").Int(t.SeasonId());
    out.Key("mySeasonId").Int(t.CurrentMySeasonId());
    out.Key("remainingSeconds").Int(static_cast<int64_t>(t.TimeRemainEvent()));
    out.Key("timeText").String(user->GetTimeRemainTournament());
    out.Key("score").Int(t.CurrentScore());
    out.Key("myScore").Int(t.myScore());
    out.Key("myRank").Int(t.myRank());
    out.Key("oldSeasonId").Int(t.MySeasonOldId());
    out.Key("oldRank").Int(t.MyOldRank());
    out.Key("outbox").BeginArray();
    for (const int score : ScoreOutbox(store).Scores()) out.Int(score);
    out.EndArray();
    out.Key("claimed").BeginArray();
    for (const int season : store.GetIntArray(ClaimedSeasons::Key)) out.Int(season);
    out.EndArray();
    out.Key("list").BeginArray();
    for (const UserRankData& entry : t.ListRankData()) {
        out.BeginObject();
        out.Key("rank").Int(entry.GetRank());
        out.Key("userId").String(entry.UserId);
        out.Key("name").String(entry.RealName);
        out.Key("score").Int(entry.Score);
        out.Key("avatar").Int(entry.AvatarId);
        out.EndObject();
    }
    out.EndArray();
    const RankController* rank = RankController::Instance;
    // These last fields describe the screens and not the data; a filled list above can go with
    // false and 0 here while the ranking is closed.
    out.Key("screen").Bool(rank != nullptr && rank->Owner().ActiveSelf());
    out.Key("rows").Int(static_cast<int64_t>(RowsShown()));
    out.Key("reward").Bool(RankSuccess::Instance != nullptr &&
                           RankSuccess::Instance->Owner().ActiveSelf());
    out.EndObject();
}

// Needs the server setting but not a login, so a script can follow a login in progress through the
// two flags.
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

// Passes null through, so a button whose screen is absent has a null root instead of a read
// through a null pointer.
Object* OwnerOf(const Component* component) {
    return component != nullptr ? &component->Owner() : nullptr;
}

}  // namespace

// The handlers keep the driver's address, so the driver must not move or end while they can still
// be called. The button roots are functions that read Instance on each call; a screen created or
// replaced after registration is therefore found.
void RegisterNetCommands(SimDriver& driver) {
    SimDriver* d = &driver;
    driver.Register("wait-login", [d](const SimCommand& c, JsonWriter& o) { WaitLogin(*d, c, o); });
    driver.Register("net-wait", [d](const SimCommand& c, JsonWriter& o) { NetFrames(*d, c, o); });
    driver.Register("rename", [d](const SimCommand& c, JsonWriter& o) { Rename(*d, c, o); });
    driver.Register("avatar", [d](const SimCommand& c, JsonWriter& o) { Avatar(*d, c, o); });
    driver.Register("popup", [d](const SimCommand& c, JsonWriter& o) { Popup(*d, c, o); });
    driver.Register("rank", [d](const SimCommand& c, JsonWriter& o) { Rank(*d, c, o); });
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
    const auto rank = [] { return OwnerOf(RankController::Instance); };
    driver.AddButton("RankController.OnButtonInfo", rank, "ButtonInfo");
    driver.AddButton("RankController.OnButtonShowReAvatar", rank, "ButtonAvatar");
    driver.AddButton("RankController.OnButtonShowRename", rank, "ButtonRename");
    driver.AddButton(
        "RankController.OnButtonCloseInfo",
        [] {
            // This button's root is the info pop-up's own object, not the ranking screen that the
            // other buttons start from.
            const RankController* r = RankController::Instance;
            return r != nullptr ? r->PopupInfo : nullptr;
        },
        "ButtonCloseInfo");
    driver.AddButton(
        "RankSuccess.OnButtonClaim", [] { return OwnerOf(RankSuccess::Instance); }, "ButtonClaim");
    driver.AddState(WriteAccount);
    driver.AddState(WriteTournament);
}

}  // namespace hexolo
