#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector.h"
#include "engine/render/Color.h"

namespace hexolo {

class World;
class Object;
class Camera;
class Canvas;
class GameController;
class CreateLevel;
class CreateMap;
class Text;

// The developer tools, each in a scene of its own.
enum class ToolKind { Levels, Maps };

// "levels" or "maps"; nullopt for anything else.
std::optional<ToolKind> ToolKindFromName(std::string_view name);
std::string_view ToolKindName(ToolKind kind);

// What the app gives a tool scene.
struct ToolSettings {
    // The data folder, where the tools append what they write. Empty: nowhere to write, and
    // every write is reported as failed.
    std::filesystem::path DataFolder;
    // The catalogue level the level generator shows first (0 when not given).
    std::optional<int32_t> StartLevel;
};

// A tool's scene: the camera, a level controller for its tile pool and looks (its own level
// play is switched off), the tool and its screen. Built the same way by the windowed game, the
// driver and the tests.
struct ToolScene {
    Camera* MainCamera = nullptr;
    Canvas* UiCanvas = nullptr;
    // One child object per controller, in creation order.
    Object* Controllers = nullptr;
    GameController* Game = nullptr;
    CreateLevel* Levels = nullptr;
    CreateMap* Maps = nullptr;

    static ToolScene Build(World& world, ToolKind kind, const ToolSettings& settings);
    // tools/levels/LevelToolScene.cpp
    static ToolScene BuildLevels(World& world, const ToolSettings& settings);
    // tools/maps/MapToolScene.cpp
    static ToolScene BuildMaps(World& world, const ToolSettings& settings);

    // What both tools share: the camera, the level controller with the board's looks and
    // holders, the widget event system and the canvas.
    static ToolScene BuildBase(World& world);
    // A label of the tools' screens: a box of `box` at `at` from `anchor` of `parent`.
    static Text* Label(World& world, Object* parent, std::string name, Vec2 anchor, Vec2 at,
                       Vec2 box, std::string text, float size, Color tint = Color::White());
};

}  // namespace hexolo
