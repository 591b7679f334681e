// Driver commands for the screens around the level: the app's start-up, waiting for a screen, a
// one-off record for the next level load; the home and result buttons; and the "screen" and
// "progress" parts of `state`.
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "look/MessageBanner.h"
#include "meta/collection/CollectionController.h"
#include "meta/drawing/DrawController.h"
#include "meta/home/BottomPanelController.h"
#include "meta/home/HomeController.h"
#include "meta/home/ItemBottom.h"
#include "meta/lives/BuyHeart.h"
#include "meta/result/ResultController.h"
#include "meta/wallet/CurrencyManager.h"
#include "net/tournament/RankController.h"
#include "play/GameController.h"
#include "scene/GameScene.h"
#include "sim/Commands.h"
#include "sim/JsonWriter.h"
#include "sim/LevelProbe.h"
#include "sim/SimArgs.h"
#include "sim/SimDriver.h"
#include "sim/SimState.h"

namespace hexolo {

namespace {

bool Shown(const Object* object) {
    return object != nullptr && object->ActiveInHierarchy();
}

// The null test comes first because Owner() is called on the component.
bool Shown(const Component* component) {
    return component != nullptr && Shown(&component->Owner());
}

// The order of the tests is a priority: the first visible screen gives the name. With the result
// and the level both active the answer is "result"; the home screen is named only when none of
// those above it is visible.
std::string ScreenName(const GameScene& scene) {
    const GameController& game = *scene.Game;
    if (Shown(game.Result)) return "result";
    if (game.Group != nullptr && Shown(&game.Group->Owner())) return "level";
    if (Shown(RankController::Instance)) return "rank";
    if (Shown(scene.Draw)) return "draw";
    if (Shown(scene.Collection)) return "collection";
    if (Shown(HomeController::Instance)) return "home";
    return "none";
}

void WriteScreen(const GameScene& scene, JsonWriter& out) {
    out.Key("screen").BeginObject();
    out.Key("name").String(ScreenName(scene));
    out.Key("panels").BeginArray();
    const HomeController* home = HomeController::Instance;
    const ResultController* result = ResultController::Instance;
    // Entries may be null when their controller is missing; Shown treats null as hidden, so the
    // loop below needs no test of its own. Names are written in the order of this table.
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
    // "tab" and "comingSoon" are written only when the tab bar's controller exists, and "message"
    // only while the banner has text, so a reader has to accept their absence.
    if (const BottomPanelController* tabs = BottomPanelController::Instance) {
        out.Key("tab").Int(tabs->IdSelect);
        out.Key("comingSoon").BeginArray();
        for (const ItemBottom* item : tabs->ListItemBottom)
            if (item != nullptr && Shown(item->Notice)) out.Int(item->Id);
        out.EndArray();
    }
    if (scene.Banner != nullptr && !scene.Banner->Current().empty())
        out.Key("message").String(scene.Banner->Current());
    out.EndObject();
}

void StartUp(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    if (!command.Args.empty()) throw SimError{"usage: start"};
    HomeController* home = HomeController::Instance;
    if (home == nullptr) throw SimError{"the scene has no home screen"};
    const GameScene& scene = driver.Scene();
    GameController& game = *scene.Game;
    // A copy of the current source, put back once Launch returns. A source set by next-record is
    // kept in this copy too, and if a pending record takes its place during Launch it remains
    // unspent for a later load.
    const auto catalogue = game.LevelRecordSource;
    if (auto& record = driver.PendingRecord()) {
        // The text is copied into the lambda before the pending record is reset on the next line.
        // The level number is ignored, so each request made during Launch gets this same record.
        game.LevelRecordSource = [text = *record](int32_t) { return text; };
        record.reset();
    }
    home->Launch();
    game.LevelRecordSource = catalogue;
    // Launch either leaves the home screen active or turns it off on the way into a level. The
    // choice is read once here, as it decides which condition ends the wait.
    const bool intoLevel = !home->Owner().ActiveSelf();
    // A level is awaited until LevelProbe calls it settled, the home screen until its fade reaches
    // full opacity.
    const int frames = driver.RunUntil(
        [&] { return intoLevel ? LevelProbe::LevelSettled(scene) : home->Group().Alpha >= 1.f; });
    out.Key("frames").Int(frames);
    out.Key("level").Int(game.CurrentLevel);
    WriteScreen(scene, out);
    SimState::WriteWallet(out);
}

void WaitScreen(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    if (command.Args.size() != 1)
        throw SimError{"usage: wait-screen home|level|result|draw|collection|none"};
    const std::string& want = command.Args[0];
    // An unknown name is refused at once; otherwise the wait below would run for a screen that
    // ScreenName can never return.
    if (want != "home" && want != "level" && want != "result" && want != "draw" &&
        want != "collection" && want != "none")
        throw SimError{"unknown screen: " + want};
    const GameScene& scene = driver.Scene();
    // A screen counts once its fade has ended (and, for a level, its goal notice has gone).
    const auto reached = [&] {
        // The name is compared first, and this also guards the lines below: "home", "draw" and
        // "collection" are returned only when their objects exist, so using those pointers after a
        // match needs no null test.
        if (ScreenName(scene) != want) return false;
        if (want == "level") return LevelProbe::LevelSettled(scene);
        if (want == "home") return HomeController::Instance->Group().Alpha >= 1.f;
        if (want == "result") return ResultController::Instance->Group().Alpha >= 1.f;
        if (want == "draw") return scene.Draw->Group().Alpha >= 1.f;
        if (want == "collection") return scene.Collection->Group().Alpha >= 1.f;
        return true;
    };
    const int frames = driver.RunUntil(reached);
    out.Key("frames").Int(frames);
    // The condition is tested again after the run, so the answer gives the state at the end
    // instead of assuming that the wait succeeded.
    out.Key("reached").Bool(reached());
    WriteScreen(scene, out);
    SimState::WriteWallet(out);
}

// Unlike the record command, which leaves its text for the next start or level command, this one
// changes the game's own source, so a load begun by a button in the game uses the record as well.
void NextRecord(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    if (command.Args.size() != 1) throw SimError{"usage: next-record TEXT"};
    GameController& game = *driver.Scene().Game;
    // The next fresh load of any kind (next level, restart, play) builds from this record once.
    auto used = std::make_shared<bool>(false);
    // The new source wraps the one before it, so calls stack up: after next-record A and then
    // next-record B, the first load gets B, the second A, and the third asks the source that was
    // there before both. The flag is shared because StartUp and Level copy the source and later
    // put the copy back; with a flag held by value, the restored copy would serve the record a
    // second time.
    game.LevelRecordSource = [catalogue = game.LevelRecordSource, record = command.Args[0],
                              used](int32_t level) {
        if (*used) return catalogue(level);
        *used = true;
        return record;
    };
    out.Key("record").String(command.Args[0]);
}

Object* HomeRoot() {
    return HomeController::Instance != nullptr ? &HomeController::Instance->Owner() : nullptr;
}

Object* TabBar() {
    return HomeController::Instance != nullptr ? HomeController::Instance->BottomPanel : nullptr;
}

// Takes a pointer to a member of ResultController and returns a lookup for that panel. The
// controller is read on each call, so buttons can be registered while there is no result screen
// yet.
std::function<Object*()> ResultPanel(Object* ResultController::*panel) {
    return [panel]() -> Object* {
        const ResultController* result = ResultController::Instance;
        return result != nullptr ? result->*panel : nullptr;
    };
}

// Home sits on the win panel and on the lose panel; the one on screen counts.
Object* ResultHomePanel() {
    // The win panel's own active flag decides, whatever the state of its parents. In all other
    // cases the lose panel is returned, which may be null.
    Object* win = ResultPanel(&ResultController::ObjectWin)();
    return win != nullptr && win->ActiveSelf() ? win : ResultPanel(&ResultController::ObjectLose)();
}

void AddScreenButtons(SimDriver& driver) {
    // Each pair is the handler's name, by which the driver knows the button, and the name of the
    // object looked for under the home screen's root.
    const std::pair<const char*, const char*> home[] = {
        {"HomeController.OnButtonPlay", "ButtonPlay"},
        {"HomeController.OnButtonHeart", "BoardHeart"},
        {"HomeController.OnButtonDailyReward", "ButtonDailyReward"},
        {"HomeController.OnButtonSpin", "ButtonSpin"},
        {"HomeController.OnButtonStreak", "ButtonStreak"},
        {"HomeController.OnButtonCollection", "ButtonCollection"},
        {"HomeController.NextPicture", "ButtonNext"},
        {"HomeController.PrevPicture", "ButtonPrev"},
    };
    for (const auto& [handler, name] : home) driver.AddButton(handler, HomeRoot, name);
    // The tab index appears in both names, so tab 1 pairs
    // "BottomPanelController.OnButtonSelectItem(1)" with "Tab1".
    for (int tab = 0; tab < 3; ++tab)
        driver.AddButton("BottomPanelController.OnButtonSelectItem(" + std::to_string(tab) + ")",
                         TabBar, "Tab" + std::to_string(tab));
    const auto win = ResultPanel(&ResultController::ObjectWin);
    const auto revive = ResultPanel(&ResultController::ObjectSaveLife);
    const auto lose = ResultPanel(&ResultController::ObjectLose);
    driver.AddButton("ResultController.NextLevel", win, "ButtonNext");
    driver.AddButton("ResultController.WatchAddCoin", win, "ButtonAddCoin");
    driver.AddButton("ResultController.OnButtonHome", ResultHomePanel, "ButtonHome");
    driver.AddButton("ResultController.SaveLifeByCoin", revive, "ButtonSaveLife");
    // "ButtonWatch" and "ButtonClose" are also names inside the lives popup registered below; only
    // the root passed with them keeps the two sets apart.
    driver.AddButton("ResultController.SaveLifeByWatch", revive, "ButtonWatch");
    driver.AddButton("ResultController.CloseSaveLife", revive, "ButtonClose");
    driver.AddButton("ResultController.CloseRestart", lose, "ButtonBack");
    driver.AddButton("ResultController.OnButtonRestart", lose, "ButtonRestart");
    // The popup's root is the owner of its group, the same object that WriteScreen lists as
    // "BuyHeart".
    const auto lives = []() -> Object* {
        const BuyHeart* popup = BuyHeart::Instance;
        return popup != nullptr && popup->Group != nullptr ? &popup->Group->Owner() : nullptr;
    };
    driver.AddButton("BuyHeart.OnButtonBuyByCoin", lives, "ButtonBuyByCoin");
    driver.AddButton("BuyHeart.OnButtonWatch", lives, "ButtonWatch");
    driver.AddButton("BuyHeart.OnButtonClose", lives, "ButtonClose");
}

}  // namespace

void RegisterHomeCommands(SimDriver& driver) {
    SimDriver* d = &driver;
    driver.Register("start", [d](const SimCommand& c, JsonWriter& o) { StartUp(*d, c, o); });
    driver.Register("wait-screen",
                    [d](const SimCommand& c, JsonWriter& o) { WaitScreen(*d, c, o); });
    driver.Register("next-record",
                    [d](const SimCommand& c, JsonWriter& o) { NextRecord(*d, c, o); });
    // The wallet follows in the level's section (SimState::WriteBoosters).
    driver.AddState([d](JsonWriter& o) { WriteScreen(d->Scene(), o); });
    AddScreenButtons(driver);
}

}  // namespace hexolo
