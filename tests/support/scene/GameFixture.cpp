/*
 * Puts the level scene on the base fixture's world, sends the debug log to the fixture's own list,
 * and gives tests short ways to load a level, fill the board and search that list. SetUp must run
 * first, since the helpers work through the scene it builds.
 */
#include "tests/support/scene/GameFixture.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace hexolo::testing {

void GameFixture::SetUp() {
    WorldFixture::SetUp();
    Log::SetEcho(false);
    Log::SetCapture(&log);
    scene = GameScene::Build(world());
}

void GameFixture::TearDown() {
    WorldFixture::TearDown();
    // The capture points at a member of this fixture, so it must end before that member does.
    Log::SetCapture(nullptr);
    Log::SetEcho(true);
}

void GameFixture::Load(int level, const std::string& record) {
    // Copied into the lambda, so the source outlives the caller's string; every id gets the same
    // text.
    game().LevelRecordSource = [record](int32_t) { return record; };
    game().ShowLevel(level);
}

CellLane* GameFixture::Cell(int row, int col) const {
    return scene.Game->ListCellMap.at(static_cast<size_t>(row)).at(static_cast<size_t>(col));
}

bool GameFixture::Logged(const std::string& text) const {
    return CountLogged(text) > 0;
}

int GameFixture::CountLogged(const std::string& text) const {
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

void GameFixture::FillBoard(const std::vector<std::pair<int, int>>& keepEmpty) {
    for (CellLane* cell : game().BoardCells()) {
        if (cell->TypeLane != TypeLane::DEFAULT) continue;
        const bool keep = std::find(keepEmpty.begin(), keepEmpty.end(),
                                    std::pair<int, int>{cell->x, cell->y}) != keepEmpty.end();
        if (!keep) cell->DataCell = {DataHexa(1, 2)};
    }
}

}  // namespace hexolo::testing
