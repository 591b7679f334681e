#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "scene/GameScene.h"
#include "tests/support/WorldFixture.h"
#include "tools/ToolScene.h"

namespace hexolo {
class CreateLevel;
class CreateMap;
class CellLane;
}  // namespace hexolo

namespace hexolo::testing {

// A developer tool's scene on an in-memory store, in developer mode, writing into a fresh data
// folder of the test's own, with the debug log captured.
class ToolFixture : public WorldFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the tool's scene and runs its first frame (the tool starts).
    void Open(ToolKind kind, std::optional<int32_t> startLevel = std::nullopt);
    CreateLevel& levels() const;
    CreateMap& maps() const;
    GameController& game() const { return *scene.Game; }

    // The lines of a file in the data folder; none when it does not exist.
    std::vector<std::string> FileLines(const std::string& name) const;
    int CountLogged(const std::string& text) const;
    // A key pressed for one frame.
    void Press(Key key);
    // A mouse press and release on a board cell of the tool on show.
    void ClickOn(const CellLane& cell);

    GameScene scene;
    std::filesystem::path dataDir;
    std::vector<std::string> log;
};

// The text inside a quoted list entry ("text", gives text); empty when the line is not one.
std::string Unquote(const std::string& line);

}  // namespace hexolo::testing
