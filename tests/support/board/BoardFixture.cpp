/*
 * Builds hexagon boards for tests out of map text. SetUp makes the host on the fixture's world,
 * and it must exist before any cell is made, because MakeCell hangs cells under host->Board.
 * LayOut parses the text and fills a grid indexed [row][col] through MakeCell, leaving nullptr
 * where the map has no cell.
 */
#include "tests/support/board/BoardFixture.h"

#include <string>

#include "board/catalogue/MapRecord.h"
#include "board/templates/BoardTemplates.h"
#include "engine/core/World.h"

namespace hexolo::testing {

void BoardFixture::SetUp() {
    WorldFixture::SetUp();
    host = std::make_unique<TestBoardHost>(world());
}

void BoardFixture::TearDown() {
    // The host outlives the base teardown, so BoardHost::Instance still points to it while that
    // runs.
    WorldFixture::TearDown();
    host.reset();
}

CellLane* BoardFixture::MakeCell(const Vec3& position, int row, int col) {
    CellLane* cell = BoardTemplates::CreateCell(world(), host->Board,
                                                std::to_string(row) + "_" + std::to_string(col));
    cell->Owner().SetLocalPosition(position);
    cell->x = row;
    cell->y = col;
    cell->FirstPos = position;
    return cell;
}

CellGrid BoardFixture::LayOut(std::string_view mapText) {
    const auto map = ParseMap(mapText);
    EXPECT_TRUE(map.has_value());
    if (!map) return {};
    constexpr float kSpaceX = 0.675f, kSpaceY = 0.8f;
    CellGrid grid(static_cast<size_t>(map->SizeY),
                  std::vector<CellLane*>(static_cast<size_t>(map->SizeX), nullptr));
    for (int row = 0; row < map->SizeY; ++row) {
        for (int col = 0; col < map->SizeX; ++col) {
            if (!map->HasCell(row, col)) continue;
            // With 3 columns and 3 rows, x runs -0.675, 0, 0.675 and y runs 0.8, 0, -0.8; column 1
            // sits 0.4 higher.
            const Vec3 pos{kSpaceX * (1 - map->SizeX) * 0.5f + kSpaceX * col,
                           kSpaceY * ((col % 2) * 0.5f + (map->SizeY - 1) * 0.5f - row), 0};
            grid[row][col] = MakeCell(pos, row, col);
        }
    }
    return grid;
}

}  // namespace hexolo::testing
