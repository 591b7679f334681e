// The level generator's scene: the shared tool base, a board holder turned like the level's,
// the CreateLevel tool and its screen (caption, board facts, click mode, messages and keys).
#include <string>

#include "board/templates/BoardTemplates.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "play/GameController.h"
#include "play/LevelScene.h"
#include "tools/ToolScene.h"
#include "tools/levels/CreateLevel.h"

namespace hexolo {

namespace {

namespace W = Widgets;
using namespace Look;

constexpr float kBoardY = 0.f;

// Fixed text with no link to the key handling in CreateLevel, so a changed key has to be changed
// here too.
constexpr const char* kKeys =
    "B new level   N write   T rate   Left Ctrl next level\n"
    "R remove   Z / A ice +1 / -1   X / S wood +1 / -1";

// Builds the two bars and stores their labels in the tool's Text pointers, through which the tool
// can change them later. The texts given here stand until then.
void BuildScreen(World& world, CreateLevel& tool, Object* canvas) {
    Object* root = &W::Full(world, "CreateLevelScreen", canvas)->Owner();
    RectTransform* top = W::Rect(world, "TopBar", root, kTop, {1000, 280}, {0, -170});
    W::AddImage(top, kPanel);
    Object* bar = &top->Owner();
    tool.TextLevel =
        ToolScene::Label(world, bar, "TextLevel", kTop, {0, -50}, {900, 70}, "Level 1", 52);
    // Beside the caption, on its right: the automatic player's rating (key T).
    tool.TextRating =
        ToolScene::Label(world, bar, "TextRating", kTop, {340, -50}, {260, 70}, "", 34, kGold);
    tool.TextInfo =
        ToolScene::Label(world, bar, "TextInfo", kTop, {0, -120}, {900, 50}, "", kCaptionSize);
    tool.TextStatus = ToolScene::Label(world, bar, "TextStatus", kTop, {0, -200}, {900, 60},
                                       "Click mode: none (R, Z, X, A, S)", kBodySize, kGold);

    RectTransform* bottom = W::Rect(world, "BottomBar", root, kBottom, {1000, 360}, {0, 210});
    W::AddImage(bottom, kPanel);
    Object* foot = &bottom->Owner();
    tool.TextMessage = ToolScene::Label(world, foot, "TextMessage", kTop, {0, -45}, {940, 56}, "",
                                        kCaptionSize, kGold);
    tool.TextWritten =
        ToolScene::Label(world, foot, "TextWritten", kTop, {0, -140}, {940, 120}, "", 26);
    // Not stored in the tool, since the key list stays the same.
    ToolScene::Label(world, foot, "TextKeys", kBottom, {0, 65}, {940, 100}, kKeys, 30, kLockedSoft);
    // Applied to the root, the parent of both bars, so one call covers the whole screen.
    W::FitSafeArea(root);
}

}  // namespace

// The base comes first because it supplies the world canvas, the controllers' parent and the UI
// canvas that the rest hangs from.
ToolScene ToolScene::BuildLevels(World& world, const ToolSettings& settings) {
    ToolScene scene = BuildBase(world);
    GameController& game = *scene.Game;
    // The generator's board is turned like the level's, a little lower: there is no tray.
    Object* tilt = world.CreateObject("LevelBoardTilt", game.CanvasWorld);
    tilt->SetLocalPosition({0, kBoardY, 0});
    tilt->SetLocalEulerAngles({LevelScene::BoardTilt, 0, 0});
    // The tilt sits on the parent, so cells placed under this child can use flat local positions.
    Object* board = world.CreateObject("LevelBoard", tilt);

    // The constructor runs inside AddComponent, before the fields below are filled, so it can't
    // use them.
    auto* tool = world.CreateObject("CreateLevel", scene.Controllers)->AddComponent<CreateLevel>();
    tool->Game = &game;
    tool->ParentCell = board;
    // The tool receives its cell factory as a function and so needs no knowledge of the templates.
    // The lambda captures nothing and can outlive this call.
    tool->CellMap = [](World& w, Object* parent, std::string name) {
        return BoardTemplates::CreateCell(w, parent, std::move(name));
    };
    tool->DataFolder = settings.DataFolder;
    // Without a start level in the settings the tool begins at 0.
    tool->CurrentLevel = settings.StartLevel.value_or(0);
    scene.Levels = tool;
    // Needs the finished tool, whose label pointers it fills.
    BuildScreen(world, *tool, &scene.UiCanvas->Owner());
    return scene;
}

}  // namespace hexolo
