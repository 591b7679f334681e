/*
 * Builds the part of a scene that both tools share and picks the builder for the tool asked for.
 * BuildBase makes the camera, the switched-off level controller, the board, the event system and
 * the canvas, and leaves Levels and Maps null.
 */
#include "tools/ToolScene.h"

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiEventSystem.h"
#include "look/Widgets.h"
#include "play/GameController.h"
#include "play/LevelScene.h"

namespace hexolo {

namespace {

// The view is orthographic, so this distance along z does not change how large the board looks.
constexpr float kCameraDistance = 10.f;

}  // namespace

std::optional<ToolKind> ToolKindFromName(std::string_view name) {
    // The match is exact: "Levels" with a capital gives nullopt.
    if (name == "levels") return ToolKind::Levels;
    if (name == "maps") return ToolKind::Maps;
    return std::nullopt;
}

std::string_view ToolKindName(ToolKind kind) {
    // Whatever is not Levels counts as maps, here and in Build, so a new kind needs a branch in
    // both.
    return kind == ToolKind::Levels ? "levels" : "maps";
}

ToolScene ToolScene::Build(World& world, ToolKind kind, const ToolSettings& settings) {
    return kind == ToolKind::Levels ? BuildLevels(world, settings) : BuildMaps(world, settings);
}

ToolScene ToolScene::BuildBase(World& world) {
    ToolScene scene;
    Object* cameraObject = world.CreateObject("Main Camera");
    cameraObject->SetPosition({0, 0, -kCameraDistance});
    scene.MainCamera = cameraObject->AddComponent<Camera>();
    scene.MainCamera->OrthographicSize = GameController::LevelCameraSize;
    scene.MainCamera->MinAspect = LevelScene::ViewAspect;

    scene.Controllers = world.CreateObject("Controllers");
    scene.Game = world.CreateObject("GameController", scene.Controllers)
                     ->AddComponent<GameController>(world);
    // The tools own the board on show: the level controller lends its pools and looks but
    // plays nothing (no level skip key, no booster labels).
    scene.Game->SetEnabled(false);
    // The board is built with the controller, so this must come after its creation.
    LevelScene::BuildBoard(world, *scene.Game);

    world.CreateObject("EventSystem")->AddComponent<UiEventSystem>();
    scene.UiCanvas = Canvas::Create(world, "CanvasTool");
    scene.UiCanvas->Expand = true;
    return scene;
}

Text* ToolScene::Label(World& world, Object* parent, std::string name, Vec2 anchor, Vec2 at,
                       Vec2 box, std::string text, float size, Color tint) {
    // Widgets::Rect takes the box before the position, the reverse of this parameter list. Both
    // are Vec2, so a mix-up would still compile.
    return Widgets::AddText(Widgets::Rect(world, std::move(name), parent, anchor, box, at),
                            std::move(text), size, tint);
}

}  // namespace hexolo
