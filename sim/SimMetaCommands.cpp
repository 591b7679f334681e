// Driver commands for the screens around the level: the app's start-up, waiting for a screen,
// a one-off record for the next level load, coins for the wallet, and the "screen" report.
#include <climits>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "meta/home/BottomPanelController.h"
#include "meta/home/HomeController.h"
#include "meta/home/ItemBottom.h"
#include "meta/lives/BuyHeart.h"
#include "meta/result/ResultController.h"
#include "meta/wallet/CurrencyManager.h"
#include "play/GameController.h"
#include "play/notices/NotificationNewBooster.h"
#include "play/notices/NotificationTarget.h"
#include "scene/GameScene.h"
#include "sim/JsonWriter.h"
#include "sim/SimDriver.h"

namespace hexolo {

namespace {

// A null object counts as not shown, so callers can pass pointers to screens the scene may lack.
bool Shown(const Object* object) {
    return object != nullptr && object->ActiveInHierarchy();
}

bool Shown(const Component* component) {
    return component != nullptr && Shown(&component->Owner());
}

// Comes to 1800 frames, rounded because the float division may land just beside the whole number.
int MaxFrames() {
    return static_cast<int>(std::lround(SimDriver::MaxWaitSeconds / SimDriver::FrameTime));
}

}  // namespace

void SimDriver::RegisterMetaCommands() {
    Register("start", [this](const SimCommand& c, JsonWriter& o) { StartUp(c, o); });
    Register("wait-screen", [this](const SimCommand& c, JsonWriter& o) { WaitScreen(c, o); });
    Register("next-record", [this](const SimCommand& c, JsonWriter& o) { NextRecord(c, o); });
    Register("coins", [this](const SimCommand& c, JsonWriter& o) { Coins(c, o); });
}

// The order settles which name wins when several screens are active at once: result before level,
// and level before home.
std::string SimDriver::ScreenName() const {
    const GameController& game = *scene_.Game;
    if (Shown(game.Result)) return "result";
    if (game.Group != nullptr && Shown(&game.Group->Owner())) return "level";
    if (Shown(HomeController::Instance)) return "home";
    return "none";
}

bool SimDriver::LevelSettled() const {
    const NotificationTarget* goal = scene_.Game->NotifyTarget;
    const bool goalShowing = goal != nullptr && goal->Owner().ActiveSelf();
    // While a booster notice holds the load, the finished board stays shown behind it: the level
    // has settled only once the notice waits for its button, or has gone and the board is new.
    const NotificationNewBooster* notice = scene_.Game->NotifyNewBooster;
    const bool noticeUp = notice != nullptr && notice->Owner().ActiveInHierarchy();
    // A goal notice on show blocks both cases. Otherwise a booster notice waiting for its button
    // is enough by itself, while a shown board counts only with no booster notice up.
    return !goalShowing && (NoticeWaits() || (LevelShown() && !noticeUp));
}

void SimDriver::WriteScreen(JsonWriter& out) const {
    out.Key("screen").BeginObject();
    out.Key("name").String(ScreenName());
    out.Key("panels").BeginArray();
    const HomeController* home = HomeController::Instance;
    const ResultController* result = ResultController::Instance;
    // Each row checks its controller before reading a panel from it, so a missing screen becomes a
    // null entry, which Shown then leaves out of the list.
    const std::pair<const char*, const Object*> panels[] = {
        {"TabBar", home != nullptr ? home->BottomPanel : nullptr},
        {"BoardHeart", home != nullptr ? home->BoardHeart : nullptr},
        {"ObjectWin", result != nullptr ? result->ObjectWin : nullptr},
        {"ObjectSaveLife", result != nullptr ? result->ObjectSaveLife : nullptr},
        {"ObjectLose", result != nullptr ? result->ObjectLose : nullptr},
        {"BuyHeart", BuyHeart::Instance != nullptr && BuyHeart::Instance->Group != nullptr
                         ? &BuyHeart::Instance->Group->Owner()
                         : nullptr},
    };
    for (const auto& [name, panel] : panels)
        if (Shown(panel)) out.String(name);
    out.EndArray();
    // The tab fields are written only when the tab bar exists, and "progress" below only when
    // there is a wallet, so a reader of the answer must accept their absence.
    if (const BottomPanelController* tabs = BottomPanelController::Instance) {
        out.Key("tab").Int(tabs->IdSelect);
        out.Key("comingSoon").BeginArray();
        for (const ItemBottom* item : tabs->ListItemBottom)
            if (item != nullptr && Shown(item->Notice)) out.Int(item->Id);
        out.EndArray();
    }
    out.EndObject();
    const CurrencyManager* wallet = CurrencyManager::Instance;
    if (wallet == nullptr) return;
    out.Key("progress").BeginObject();
    out.Key("heart").Int(wallet->Heart);
    out.Key("coin").Int(wallet->Coin);
    out.Key("piggy").Int(wallet->CoinPiggy);
    out.Key("pencil").Int(wallet->PencilCollect);
    out.Key("countWin").Int(wallet->CountWin);
    out.EndObject();
}

void SimDriver::StartUp(const SimCommand& command, JsonWriter& out) {
    if (!command.Args.empty()) throw SimError{"usage: start"};
    HomeController* home = HomeController::Instance;
    if (home == nullptr) throw SimError{"the scene has no home screen"};
    GameController& game = *scene_.Game;
    // A copy of the current source, kept so that it can be put back after a one-off record has
    // stood in for it.
    const auto catalogue = game.LevelRecordSource;
    if (nextRecord_) {
        // The lambda owns a copy of the text, so clearing nextRecord_ on the next line does not
        // affect it. Clearing it here means a second start does not use the record again.
        game.LevelRecordSource = [record = *nextRecord_](int32_t) { return record; };
        nextRecord_.reset();
    }
    home->Launch();
    // Restored straight after Launch, so only a load that asks for its record during that call
    // gets the one-off text.
    game.LevelRecordSource = catalogue;
    // Decided once, from whether Launch left the home object active, so the wait below keeps one
    // goal: a settled level, or a home screen fully faded in.
    const bool intoLevel = !home->Owner().ActiveSelf();
    int frames = 0;
    const auto settled = [&] { return intoLevel ? LevelSettled() : home->Group().Alpha >= 1.f; };
    // A start that does not settle is not an error: the loop gives up after 1800 frames and the
    // answer describes the screen as it then is.
    while (!settled() && frames < MaxFrames()) {
        Frame();
        ++frames;
    }
    out.Key("frames").Int(frames);
    out.Key("level").Int(game.CurrentLevel);
    WriteScreen(out);
}

void SimDriver::WaitScreen(const SimCommand& command, JsonWriter& out) {
    if (command.Args.size() != 1) throw SimError{"usage: wait-screen home|level|result|none"};
    const std::string& want = command.Args[0];
    // Refused at once, since a misspelt name could not match ScreenName and would run the wait to
    // its limit.
    if (want != "home" && want != "level" && want != "result" && want != "none")
        throw SimError{"unknown screen: " + want};
    // A screen counts once its fade has ended (and, for a level, its goal notice has gone).
    const auto reached = [&] {
        if (ScreenName() != want) return false;
        if (want == "level") return LevelSettled();
        // HomeController::Instance can be followed here because ScreenName answers "home" only
        // after finding it non-null.
        if (want == "home") return HomeController::Instance->Group().Alpha >= 1.f;
        if (want == "result") return ResultController::Instance->Group().Alpha >= 1.f;
        return true;
    };
    int frames = 0;
    while (!reached() && frames < MaxFrames()) {
        Frame();
        ++frames;
    }
    out.Key("frames").Int(frames);
    // Asked again instead of judged from the frame count, because the last frame allowed may be
    // the one that reaches the screen.
    out.Key("reached").Bool(reached());
    WriteScreen(out);
}

void SimDriver::NextRecord(const SimCommand& command, JsonWriter& out) {
    if (command.Args.size() != 1) throw SimError{"usage: next-record TEXT"};
    GameController& game = *scene_.Game;
    // The next fresh load of any kind (next level, restart, play) builds from this record once.
    auto used = std::make_shared<bool>(false);
    // Wraps the present source instead of discarding it, so later loads fall through to it. The
    // flag is shared so that copies of this function, such as the one StartUp keeps, hand out the
    // record once between them.
    game.LevelRecordSource = [catalogue = game.LevelRecordSource, record = command.Args[0],
                              used](int32_t level) {
        // Repeated commands nest: after records A and then B, the first load gets B, the second
        // gets A, and the third reaches the original source.
        if (*used) return catalogue(level);
        *used = true;
        return record;
    };
    out.Key("record").String(command.Args[0]);
}

void SimDriver::Coins(const SimCommand& command, JsonWriter& out) {
    if (command.Args.size() != 1) throw SimError{"usage: coins N"};
    const auto add = ParseSimInteger(command.Args[0]);
    // The limits are half the 32-bit range, -1073741824 to 1073741823, and are checked on the
    // 64-bit value so that the cast below cannot change it.
    if (!add || *add < INT32_MIN / 2 || *add > INT32_MAX / 2)
        throw SimError{"bad coin count: " + command.Args[0]};
    CurrencyManager* wallet = CurrencyManager::Instance;
    // Tested before SetCoin, so a scene without a wallet gives an error answer and no balance is
    // touched.
    if (wallet == nullptr) throw SimError{"the scene has no wallet"};
    wallet->SetCoin(static_cast<int32_t>(*add));
    Frame();  // screens show the new balance
    out.Key("coin").Int(wallet->Coin);
}

}  // namespace hexolo
