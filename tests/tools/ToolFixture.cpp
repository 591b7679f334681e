/*
 * Opens a developer tool's scene and drives it through keys and pointer events, each followed by a
 * frame step, then reads back its log and files. SetUp makes the data folder that Open hands to
 * the scene, so Open comes second, and the accessors and clicks after it.
 */
#include "tests/tools/ToolFixture.h"

#include <algorithm>
#include <fstream>

#include "engine/platform/Log.h"
#include "tests/engine/StoreTestSupport.h"
#include "tools/ToolPick.h"
#include "tools/levels/CreateLevel.h"
#include "tools/maps/CreateMap.h"

namespace hexolo::testing {

void ToolFixture::SetUp() {
    WorldFixture::SetUp();
    Log::SetEcho(false);
    Log::SetCapture(&log);
    world().GetInput().SetDeveloperMode(true);
    dataDir = MakeTestDir();
}

void ToolFixture::TearDown() {
    WorldFixture::TearDown();
    Log::SetCapture(nullptr);
    Log::SetEcho(true);
}

void ToolFixture::Open(ToolKind kind, std::optional<int32_t> startLevel) {
    scene = GameScene::BuildTool(world(), kind, {dataDir, startLevel});
    Step();
}

CreateLevel& ToolFixture::levels() const {
    EXPECT_NE(CreateLevel::Instance, nullptr);
    return *CreateLevel::Instance;
}

CreateMap& ToolFixture::maps() const {
    EXPECT_NE(CreateMap::Instance, nullptr);
    return *CreateMap::Instance;
}

std::vector<std::string> ToolFixture::FileLines(const std::string& name) const {
    std::vector<std::string> lines;
    std::ifstream in(dataDir / name);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

int ToolFixture::CountLogged(const std::string& text) const {
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

void ToolFixture::Press(Key key) {
    Input& input = world().GetInput();
    input.PressKey(key);
    // The step falls between press and release, so the tool gets one frame with the key down.
    Step();
    input.ReleaseKey(key);
}

void ToolFixture::ClickOn(const CellLane& cell) {
    const Vec2 at = ToolPick::ScreenOf(world(), cell);
    world().GetInput().QueuePointer({PointerPhase::Down, at});
    // Press and release go into separate frames, both at the one position worked out before the
    // press.
    Step();
    world().GetInput().QueuePointer({PointerPhase::Up, at});
    Step();
}

std::string Unquote(const std::string& line) {
    // The shortest entry is quote, quote, comma, which gives an empty text. For "ab", the size is
    // 5, so 2 characters are taken from index 1.
    if (line.size() < 3 || line.front() != '"' || line.substr(line.size() - 2) != "\",") return {};
    return line.substr(1, line.size() - 3);
}

}  // namespace hexolo::testing
