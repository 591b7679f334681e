/*
 * Has ToolScene build the tool's scene and copies its four handles into a GameScene whose other
 * pointers stay null.
 */
#include "scene/GameScene.h"

namespace hexolo {

GameScene GameScene::BuildTool(World& world, ToolKind kind, const ToolSettings& settings) {
    const ToolScene tool = ToolScene::Build(world, kind, settings);
    GameScene scene;
    scene.MainCamera = tool.MainCamera;
    scene.UiCanvas = tool.UiCanvas;
    scene.Controllers = tool.Controllers;
    scene.Game = tool.Game;
    return scene;
}

}  // namespace hexolo
