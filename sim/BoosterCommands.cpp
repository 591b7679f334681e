// Driver commands for the boosters: a tap on a board cell (the hammer, the swap pick) and a
// swap-mode drag from one cell to another; and the in-level buttons `button` can press.
#include <string>

#include "board/CellHexa.h"
#include "board/CellLane.h"
#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "play/GameController.h"
#include "play/boosters/BuySkill.h"
#include "play/boosters/NotificationSkill.h"
#include "play/notices/NotificationNewBooster.h"
#include "play/notices/NotificationNewTile.h"
#include "play/notices/PopupReplay.h"
#include "scene/GameScene.h"
#include "sim/Commands.h"
#include "sim/JsonWriter.h"
#include "sim/LevelProbe.h"
#include "sim/SimArgs.h"
#include "sim/SimDriver.h"
#include "sim/SimState.h"

namespace hexolo {

namespace {

// Plays the boosters as a finger would: a board cell becomes a screen point through the main
// camera, and pointer events sent there leave the outcome to the game's own input handling. Tap is
// a press and a release; Swap drags in between and corrects the finger by watching where the held
// tiles settle. Both end by writing the boosters' state. The level's buttons are registered as a
// root object, taken from the current GameController, and a name to look for.
constexpr int kSettleFrames = 10;  // the picked tiles glide under the finger in 0.1 s

// Turns a missing screen into a null root, so the button lookups below need no null test of their
// own.
Object* OwnerOf(const Component* component) {
    return component != nullptr ? &component->Owner() : nullptr;
}

// The depth is dropped, since pointer events carry only a screen position.
Vec2 ScreenOf(Camera& cam, const Vec3& world) {
    const Vec3 s = cam.WorldToScreenPoint(world);
    return {s.x, s.y};
}

Camera& MainCamera(const SimDriver& driver) {
    Camera* cam = driver.GetWorld().MainCamera();
    if (cam == nullptr) throw SimError{"no camera"};
    return *cam;
}

void Tap(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    if (command.Args.size() != 2) throw SimError{"usage: tap R C"};
    CellLane* cell = LevelProbe::CellArg(driver.Scene(), command, 0);
    const Vec2 screen = ScreenOf(MainCamera(driver), cell->Owner().Position());
    driver.SendPointer(PointerPhase::Down, screen);
    driver.SendPointer(PointerPhase::Up, screen);
    out.Key("at").BeginArray().Float(screen.x).Float(screen.y).EndArray();
    SimState::WriteBoosters(out, *driver.Scene().Game);
}

void Swap(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    if (command.Args.size() != 4) throw SimError{"usage: swap R1 C1 R2 C2"};
    CellLane* from = LevelProbe::CellArg(driver.Scene(), command, 0);
    // The last argument is the index where the cell's pair begins: 0 reads R1 C1, 2 reads R2 C2.
    CellLane* to = LevelProbe::CellArg(driver.Scene(), command, 2);
    Camera& cam = MainCamera(driver);
    GameController& game = *driver.Scene().Game;
    Vec2 screen = ScreenOf(cam, from->Owner().Position());
    driver.SendPointer(PointerPhase::Down, screen);
    // Only the game can say whether the press took up this stack. If it did not, the drag is
    // skipped, but the finger still goes up below so that no press is left open.
    const bool picked = game.LaneHexaByHand == from;
    if (picked) {
        // Aim the finger, let the tiles settle, then correct by where the bottom tile hangs.
        const Vec3 target = to->Owner().Position();
        Vec3 aim = target;
        // Frames run inside each pass, so the stack is tested for tiles again before its bottom
        // tile is read at index 0.
        for (int pass = 0; pass < 3 && !from->ListHexaObject.empty(); ++pass) {
            const float camY = cam.Owner().Position().y;
            // The finger's world height is the aim less spaceTouchY plus the camera's height: with
            // aim 2, spaceTouchY 1 and the camera at 0.5 it goes to 1.5. What this estimate misses
            // is corrected after the tiles settle.
            screen = ScreenOf(cam, {aim.x, aim.y - game.spaceTouchY + camY, 0});
            driver.SendPointer(PointerPhase::Drag, screen);
            for (int i = 0; i < kSettleFrames; ++i) driver.Frame();
            const Vec3 probe = from->ListHexaObject[0]->Owner().Position();
            // The remaining miss is added to the aim, not to the target, so earlier corrections
            // are kept. With the target at x 3 and the tile hanging at 2.8, the aim moves 0.2
            // further right.
            aim = aim + Vec3{target.x - probe.x, target.y - probe.y, 0};
        }
        driver.SendPointer(PointerPhase::Drag, screen);
    }
    driver.SendPointer(PointerPhase::Up, screen);
    out.Key("picked").Bool(picked);
    // Read after the release: a swap counts only if the stack was picked and UseHand is now off. A
    // drag that leaves UseHand on reports picked true and swapped false.
    out.Key("swapped").Bool(picked && !game.UseHand);
    SimState::WriteBoosters(out, game);
}

void AddLevelButtons(SimDriver& driver) {
    // The lookups keep a reference to this GameScene and read its Game pointer at each call, so
    // the GameScene object itself must stay in place while its screens are rebuilt.
    const GameScene& scene = driver.Scene();
    // Asked at press time: a restart builds new screens.
    const auto game = [&scene] { return scene.Game; };
    // `root` is generic because each lambda has its own type; some return an object field, others
    // the owner of a component. It and `game` are captured by copy, since the stored lookup
    // outlives this function.
    const auto add = [&](const char* handler, auto root, const char* name) {
        driver.AddButton(
            handler, [game, root] { return root(*game()); }, name);
    };
    add(
        "OnButtonSkillHammer", [](GameController& g) { return g.SkillHammer; }, "SkillHammer");
    add(
        "OnButtonSkillHand", [](GameController& g) { return g.SkillHand; }, "SkillHand");
    add(
        "OnButtonSkillSpawn", [](GameController& g) { return g.SkillSpawn; }, "SkillSpawn");
    add(
        "OnButtonReset", [](GameController& g) { return OwnerOf(g.CanvasSetting); }, "ButtonReset");
    add(
        "OnButtonHome", [](GameController& g) { return OwnerOf(g.CanvasSetting); }, "ButtonHome");
    add(
        "OnButtonSetting", [](GameController& g) { return OwnerOf(g.Group); }, "ButtonSetting");
    add(
        "NotificationSkill.OnButtonClose", [](GameController& g) { return OwnerOf(g.NotifySkill); },
        "ButtonClose");
    add(
        "BuySkill.OnButtonBuyByCoin", [](GameController& g) { return OwnerOf(g.BuySkill); },
        "ButtonBuyByCoin");
    add(
        "BuySkill.OnButtonWatch", [](GameController& g) { return OwnerOf(g.BuySkill); },
        "ButtonWatch");
    add(
        "BuySkill.OnButtonClose", [](GameController& g) { return OwnerOf(g.BuySkill); },
        "ButtonClose");
    add(
        "NotificationNewBooster.OnButtonContinue",
        [](GameController& g) { return OwnerOf(g.NotifyNewBooster); }, "ButtonContinue");
    add(
        "NotificationNewTile.OnButtonContinue",
        [](GameController& g) { return OwnerOf(g.NotifyNewTile); }, "ButtonContinue");
    add(
        "PopupReplay.OnButtonReplay", [](GameController& g) { return OwnerOf(g.PopupReplay); },
        "ButtonReplay");
    add(
        "PopupReplay.OnButtonClose", [](GameController& g) { return OwnerOf(g.PopupReplay); },
        "ButtonClose");
}

}  // namespace

// The driver must already have its scene, because AddLevelButtons asks for it during registration.
void RegisterBoosterCommands(SimDriver& driver) {
    SimDriver* d = &driver;
    driver.Register("tap", [d](const SimCommand& c, JsonWriter& o) { Tap(*d, c, o); });
    driver.Register("swap", [d](const SimCommand& c, JsonWriter& o) { Swap(*d, c, o); });
    AddLevelButtons(driver);
}

}  // namespace hexolo
