#pragma once

#include <string>
#include <vector>

#include "board/CellLane.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "play/GameController.h"
#include "scene/GameScene.h"
#include "tests/support/WorldFixture.h"

namespace hexolo::testing {

// The level scene on an in-memory store, with the debug log captured so that analytics events
// ("xxxxxx Name") can be checked.
class GameFixture : public WorldFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    GameController& game() { return *scene.Game; }
    // Starts `level` with `record` as its catalogue record.
    void Load(int level, const std::string& record);
    CellLane* Cell(int row, int col) const;
    bool Logged(const std::string& text) const;
    int CountLogged(const std::string& text) const;
    // Fills every ordinary board cell with one run, except the cells listed as (row, col).
    void FillBoard(const std::vector<std::pair<int, int>>& keepEmpty = {});

    GameScene scene;
    std::vector<std::string> log;
};

}  // namespace hexolo::testing
