// Driver commands for the boosters and the in-level buttons: a button pressed by its handler's
// name, a tap on a board cell, and a swap-mode drag from one cell to another.
#include <string>
#include <string_view>

#include "board/CellHexa.h"
#include "board/CellLane.h"
#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "meta/home/HomeController.h"
#include "meta/result/ResultController.h"
#include "play/GameController.h"
#include "play/boosters/BuySkill.h"
#include "play/boosters/NotificationSkill.h"
#include "play/notices/NotificationNewBooster.h"
#include "play/notices/NotificationNewTile.h"
#include "play/notices/PopupReplay.h"
#include "scene/GameScene.h"
#include "sim/JsonWriter.h"
#include "sim/SimDriver.h"
#include "sim/SimState.h"

namespace hexolo {

namespace {

// Ten frames of 1/60 s last about 0.167 s, so a glide of 0.1 s (6 frames) is over before Swap
// measures where the tiles hang.
constexpr int kSettleFrames = 10;  // the picked tiles glide under the finger in 0.1 s

// Lets the button table name a component that may be null: the null passes through as the search
// root, and FindButton answers it with null.
Object* OwnerOf(const Component* component) {
    return component != nullptr ? &component->Owner() : nullptr;
}

// The first object named `name` with a button, searching `root` and everything below it.
Button* FindButton(Object* root, std::string_view name) {
    if (root == nullptr) return nullptr;
    // A matching name without a Button does not end the search; the object's children are still
    // tried.
    if (root->Name == name)
        if (Button* button = root->GetComponent<Button>()) return button;
    // The search goes depth first, so with duplicate names a button deep in an earlier child wins
    // over one directly in a later child.
    for (Object* child : root->Children())
        if (Button* button = FindButton(child, name)) return button;
    return nullptr;
}

Object* HomeRoot() {
    return OwnerOf(HomeController::Instance);
}

Object* TabBar() {
    return HomeController::Instance != nullptr ? HomeController::Instance->BottomPanel : nullptr;
}

const ResultController* Result() {
    return ResultController::Instance;
}

// Taking a pointer to member keeps the null test in one place: the panel is read only when a
// result controller exists, and otherwise the root is null.
Object* ResultPanel(Object* ResultController::*panel) {
    return Result() != nullptr ? Result()->*panel : nullptr;
}

// Home sits on the win panel and on the lose panel; the one on screen counts.
Object* ResultHomePanel() {
    // When the win panel is missing or off, the lose panel is returned even if it is not shown;
    // PressButton then refuses a button that is hidden there.
    Object* win = ResultPanel(&ResultController::ObjectWin);
    return win != nullptr && win->ActiveSelf() ? win : ResultPanel(&ResultController::ObjectLose);
}

// The button whose click runs the handler called `name`; null when the scene has none.
Button* ButtonByHandler(const GameController& game, std::string_view name) {
    // One row ties a handler's name to the subtree to search and the object name to look for. The
    // root is needed because object names repeat: ButtonClose occurs under several popups and
    // ButtonNext under both the home screen and the win panel.
    struct Entry {
        const char* Handler;
        Object* Root;
        const char* Name;
    };
    // The table is built again on each call, so its roots are the objects the scene holds at the
    // moment of the press. A null root is allowed and makes a known handler without a button.
    const Entry entries[] = {
        {"OnButtonSkillHammer", game.SkillHammer, "SkillHammer"},
        {"OnButtonSkillHand", game.SkillHand, "SkillHand"},
        {"OnButtonSkillSpawn", game.SkillSpawn, "SkillSpawn"},
        {"OnButtonReset", OwnerOf(game.CanvasSetting), "ButtonReset"},
        {"OnButtonHome", OwnerOf(game.CanvasSetting), "ButtonHome"},
        {"OnButtonSetting", OwnerOf(game.Group), "ButtonSetting"},
        {"NotificationSkill.OnButtonClose", OwnerOf(game.NotifySkill), "ButtonClose"},
        {"BuySkill.OnButtonBuyByCoin", OwnerOf(game.BuySkill), "ButtonBuyByCoin"},
        {"BuySkill.OnButtonWatch", OwnerOf(game.BuySkill), "ButtonWatch"},
        {"BuySkill.OnButtonClose", OwnerOf(game.BuySkill), "ButtonClose"},
        {"NotificationNewBooster.OnButtonContinue", OwnerOf(game.NotifyNewBooster),
         "ButtonContinue"},
        {"NotificationNewTile.OnButtonContinue", OwnerOf(game.NotifyNewTile), "ButtonContinue"},
        {"PopupReplay.OnButtonReplay", OwnerOf(game.PopupReplay), "ButtonReplay"},
        {"PopupReplay.OnButtonClose", OwnerOf(game.PopupReplay), "ButtonClose"},
        {"HomeController.OnButtonPlay", HomeRoot(), "ButtonPlay"},
        {"HomeController.OnButtonHeart", HomeRoot(), "BoardHeart"},
        {"HomeController.OnButtonDailyReward", HomeRoot(), "ButtonDailyReward"},
        {"HomeController.OnButtonSpin", HomeRoot(), "ButtonSpin"},
        {"HomeController.OnButtonStreak", HomeRoot(), "ButtonStreak"},
        {"HomeController.OnButtonCollection", HomeRoot(), "ButtonCollection"},
        {"HomeController.NextPicture", HomeRoot(), "ButtonNext"},
        {"HomeController.PrevPicture", HomeRoot(), "ButtonPrev"},
        {"BottomPanelController.OnButtonSelectItem(0)", TabBar(), "Tab0"},
        {"BottomPanelController.OnButtonSelectItem(1)", TabBar(), "Tab1"},
        {"BottomPanelController.OnButtonSelectItem(2)", TabBar(), "Tab2"},
        {"ResultController.NextLevel", ResultPanel(&ResultController::ObjectWin), "ButtonNext"},
        {"ResultController.WatchAddCoin", ResultPanel(&ResultController::ObjectWin),
         "ButtonAddCoin"},
        {"ResultController.OnButtonHome", ResultHomePanel(), "ButtonHome"},
        {"ResultController.SaveLifeByCoin", ResultPanel(&ResultController::ObjectSaveLife),
         "ButtonSaveLife"},
        {"ResultController.SaveLifeByWatch", ResultPanel(&ResultController::ObjectSaveLife),
         "ButtonWatch"},
        {"ResultController.CloseSaveLife", ResultPanel(&ResultController::ObjectSaveLife),
         "ButtonClose"},
        {"ResultController.CloseRestart", ResultPanel(&ResultController::ObjectLose), "ButtonBack"},
        {"ResultController.OnButtonRestart", ResultPanel(&ResultController::ObjectLose),
         "ButtonRestart"},
    };
    // A listed handler returns here even when its button is not found, so null means "known, but
    // absent" while a name outside the table reaches the throw. PressButton relies on this to
    // answer the two cases with different messages.
    for (const Entry& entry : entries)
        if (entry.Handler == name) return FindButton(entry.Root, entry.Name);
    throw SimError{"unknown button: " + std::string(name)};
}

// Drops the depth of the projected point, since a pointer event carries only x and y.
Vec2 ScreenOf(Camera& cam, const Vec3& world) {
    const Vec3 s = cam.WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace

// The handlers capture this driver by pointer, so they must not be called after it is destroyed.
void SimDriver::RegisterBoosterCommands() {
    Register("button", [this](const SimCommand& c, JsonWriter& o) { PressButton(c, o); });
    Register("tap", [this](const SimCommand& c, JsonWriter& o) { Tap(c, o); });
    Register("swap", [this](const SimCommand& c, JsonWriter& o) { Swap(c, o); });
}

// Every refusal comes before Click, so a press that is answered with an error has not touched the
// scene. Absent, hidden and not clickable are told apart in that order, because the later tests
// need the button found by the first.
void SimDriver::PressButton(const SimCommand& command, JsonWriter& out) {
    if (command.Args.size() != 1) throw SimError{"usage: button NAME"};
    const std::string& name = command.Args[0];
    Button* button = ButtonByHandler(*scene_.Game, name);
    if (button == nullptr) throw SimError{"no button for " + name};
    if (!button->Owner().ActiveInHierarchy()) throw SimError{"hidden button: " + name};
    if (!button->IsInteractable()) throw SimError{"button not clickable: " + name};
    button->Click();
    // Runs a frame after the click, so the next command meets a scene that has been updated since
    // the press.
    Frame();
    out.Key("button").String(name);
}

void SimDriver::Tap(const SimCommand& command, JsonWriter& out) {
    if (command.Args.size() != 2) throw SimError{"usage: tap R C"};
    CellLane* cell = CellArg(command, 0);
    Camera* cam = world_.MainCamera();
    if (cam == nullptr) throw SimError{"no camera"};
    // Projected once, before the first event: each SendPointer runs a frame, and Up must land on
    // the same pixel as Down even if the cell or camera moves in between. A tap therefore takes
    // two frames.
    const Vec2 screen = ScreenOf(*cam, cell->Owner().Position());
    SendPointer(static_cast<int>(PointerPhase::Down), screen);
    SendPointer(static_cast<int>(PointerPhase::Up), screen);
    out.Key("at").BeginArray().Float(screen.x).Float(screen.y).EndArray();
    SimState::WriteBoosters(out, *scene_.Game);
}

void SimDriver::Swap(const SimCommand& command, JsonWriter& out) {
    if (command.Args.size() != 4) throw SimError{"usage: swap R1 C1 R2 C2"};
    CellLane* from = CellArg(command, 0);
    // The second row and column pair starts at argument 2. Both cells and the camera are looked up
    // before the first event, because a throw after Down would leave the press without its Up.
    CellLane* to = CellArg(command, 2);
    Camera* cam = world_.MainCamera();
    if (cam == nullptr) throw SimError{"no camera"};
    GameController& game = *scene_.Game;
    Vec2 screen = ScreenOf(*cam, from->Owner().Position());
    SendPointer(static_cast<int>(PointerPhase::Down), screen);
    // Read after the frame that handles Down: the drag goes on only if the game now holds this
    // very stack. If not, the moves are skipped but Up is still sent, so the press ends either
    // way.
    const bool picked = game.LaneHexaByHand == from;
    if (picked) {
        // Aim the finger, let the tiles settle, then correct by where the bottom tile hangs.
        const Vec3 target = to->Owner().Position();
        Vec3 aim = target;
        // Each pass moves the finger, waits, and shifts the aim by the remaining error. With a
        // target x of 2.0 and tiles settling at 1.7, the aim becomes 2.3, and the next pass drags
        // there. The list is tested on every pass because the frames inside the loop can change it
        // and its first tile is read below.
        for (int pass = 0; pass < 3 && !from->ListHexaObject.empty(); ++pass) {
            const float camY = cam->Owner().Position().y;
            // Takes the game's touch offset off the aim and adds the camera's height: an aim of 3
            // with spaceTouchY 1 and a camera at 0.5 puts the finger at world y 2.5.
            screen = ScreenOf(*cam, {aim.x, aim.y - game.spaceTouchY + camY, 0});
            SendPointer(static_cast<int>(PointerPhase::Drag), screen);
            for (int i = 0; i < kSettleFrames; ++i) Frame();
            const Vec3 probe = from->ListHexaObject[0]->Owner().Position();
            // Corrects x and y only, by target minus measured place, so an aim that already brings
            // the tile to the target stays as it is.
            aim = aim + Vec3{target.x - probe.x, target.y - probe.y, 0};
        }
        // Holds the finger at the last drag point for one more frame before Up. If the stack had
        // no tiles, the loop did not run and this is still the press point.
        SendPointer(static_cast<int>(PointerPhase::Drag), screen);
    }
    SendPointer(static_cast<int>(PointerPhase::Up), screen);
    out.Key("picked").Bool(picked);
    // The swap is inferred from the mode and no tiles are compared: it counts when the stack was
    // picked and UseHand is off after Up.
    out.Key("swapped").Bool(picked && !game.UseHand);
    SimState::WriteBoosters(out, game);
}

}  // namespace hexolo
