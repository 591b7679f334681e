/*
 * Checks how the level tool edits single cells. A key chooses the edit mode, a click applies it to
 * one cell, and the tests then compare the cell's type, counters and drawn covers with the text
 * that Record gives for the whole board. The mode stays on until another key changes it, so one
 * key press can serve several clicks. One test clicks through screen positions; the others call
 * ClickCell directly and so do not depend on the picking.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/CellHexa.h"
#include "board/CellLane.h"
#include "engine/ui/Text.h"
#include "tests/tools/ToolFixture.h"
#include "tools/levels/CreateLevel.h"

namespace hexolo::testing {
namespace {

// Level 6 on map 6: locks at 2, 5, 6, 7, 8, 9; watch cells at 20 and 24; a stack at 22.
class CellEditsTest : public ToolFixture {
  protected:
    void SetUp() override {
        ToolFixture::SetUp();
        Open(ToolKind::Levels, 6);
    }
    CellLane& Cell(int row, int col) {
        CellLane* cell =
            levels().ListCellMap.at(static_cast<size_t>(row)).at(static_cast<size_t>(col));
        EXPECT_NE(cell, nullptr);
        return *cell;
    }
    // Ice covers and the wood cover drawn on a cell.
    static int Covers(const CellLane& cell) {
        // Each comparison adds 0 or 1, so a wood cell without tiles gives 1 and an iced stack
        // gives one for each covered tile.
        int n = cell.Wood != nullptr;
        for (const CellHexa* tile : cell.ListHexaObject) n += tile->Ice != nullptr;
        return n;
    }
    std::string Status() const { return levels().TextStatus->GetText(); }
};

TEST_F(CellEditsTest, EachKeySetsItsModeAndStatus) {
    struct Case {
        Key key;
        const char* status;
        bool remove;
        int32_t ice, wood;
    };
    // The order matters: each row also shows that the key clears what the one before it set. After
    // Z the ice step is 1, and after X it must be 0 again.
    const Case cases[] = {{Key::R, "Remove", true, 0, 0},
                          {Key::Z, "Add Ice: 1", false, 1, 0},
                          {Key::X, "Add Wood: 1", false, 0, 1},
                          {Key::A, "Add Ice: -1", false, -1, 0},
                          {Key::S, "Add Wood: -1", false, 0, -1}};
    for (const Case& c : cases) {
        Press(c.key);
        EXPECT_EQ(Status(), c.status);
        EXPECT_EQ(levels().Remove, c.remove);
        EXPECT_EQ(levels().AddIce, c.ice);
        EXPECT_EQ(levels().AddWood, c.wood);
    }
}

TEST_F(CellEditsTest, KeysNeedDeveloperMode) {
    world().GetInput().SetDeveloperMode(false);
    Press(Key::R);
    // B would otherwise generate a new level, so the unchanged title shows that the key was
    // ignored.
    Press(Key::B);
    EXPECT_FALSE(levels().Remove);
    EXPECT_EQ(levels().TextLevel->GetText(), "Level 7");
}

TEST_F(CellEditsTest, ClicksOnTheScreenEditTheCellUnderTheMouse) {
    Press(Key::Z);
    ClickOn(Cell(4, 2));  // the stack at 22
    EXPECT_EQ(Cell(4, 2).TypeLane, TypeLane::ICE);
    EXPECT_EQ(Cell(4, 2).CountIce, 1);
    // The stack reads 34 in the record, four tiles of colour 3, hence four covers.
    EXPECT_EQ(Covers(Cell(4, 2)), 4) << "each tile under ice";
    ClickOn(Cell(4, 2));
    // With the two clicks before it and the one after it, this makes four, one more than the
    // limit, so the count stays at 3 and the record reads 22,ICE,3,34.
    ClickOn(Cell(4, 2));
    ClickOn(Cell(4, 2));
    EXPECT_EQ(Cell(4, 2).CountIce, 3) << "at most 3";
    EXPECT_EQ(levels().Record(),
              "6;350;8;2,L,250;5,L,100;6,L,200;7,L,150;8,L,200;9,L,100;20,W;"
              "22,ICE,3,34;24,W");
}

TEST_F(CellEditsTest, IceStepToZeroMakesAnOrdinaryCellThatKeepsItsStack) {
    Press(Key::Z);
    levels().ClickCell(Cell(4, 2));
    Press(Key::A);
    levels().ClickCell(Cell(4, 2));
    const CellLane& cell = Cell(4, 2);
    EXPECT_EQ(cell.TypeLane, TypeLane::DEFAULT);
    EXPECT_EQ(cell.CountIce, 0);
    EXPECT_EQ(cell.DataCell, (std::vector<DataHexa>{{3, 4}}));
    EXPECT_EQ(Covers(cell), 0);
    // A plain stack is written without a kind word or count: 22,34 where one layer of ice would
    // give 22,ICE,1,34.
    EXPECT_NE(levels().Record().find(";22,34;"), std::string::npos) << levels().Record();
}

TEST_F(CellEditsTest, WoodStepToZeroMakesAnOrdinaryEmptyCell) {
    Press(Key::X);
    levels().ClickCell(Cell(2, 2));  // an empty ordinary cell
    levels().ClickCell(Cell(2, 2));
    EXPECT_EQ(Cell(2, 2).TypeLane, TypeLane::WOOD);
    EXPECT_EQ(Cell(2, 2).CountWood, 2);
    Press(Key::S);
    levels().ClickCell(Cell(2, 2));
    levels().ClickCell(Cell(2, 2));
    EXPECT_EQ(Cell(2, 2).TypeLane, TypeLane::DEFAULT);
    EXPECT_EQ(Cell(2, 2).CountWood, 0);
    EXPECT_EQ(Covers(Cell(2, 2)), 0);
    // A cell's number is row times 5 plus column, so (2, 2) is 12. An ordinary empty cell leaves
    // no entry in the record.
    EXPECT_EQ(levels().Record().find("12,"), std::string::npos) << "no record for the cell";
}

// A step down acts only on its own obstacle. Wood down must not turn the watch cell into an
// ordinary one, and ice down must not touch a bare stack.
TEST_F(CellEditsTest, StepsDownOnACellWithoutThatObstacleChangeNothing) {
    Press(Key::S);
    levels().ClickCell(Cell(4, 0));  // a watch cell
    Press(Key::A);
    levels().ClickCell(Cell(4, 2));  // a stack
    EXPECT_EQ(Cell(4, 0).TypeLane, TypeLane::WATCH);
    EXPECT_EQ(Cell(4, 2).TypeLane, TypeLane::DEFAULT);
    EXPECT_EQ(Cell(4, 2).DataCell.size(), 1u);
}

// Ice may lie over a stack but wood may not: the click leaves type, counter, stack and covers as
// they were and explains itself in the message text.
TEST_F(CellEditsTest, WoodIsRefusedOnACellThatHoldsAStack) {
    Press(Key::X);
    levels().ClickCell(Cell(4, 2));
    EXPECT_EQ(Cell(4, 2).TypeLane, TypeLane::DEFAULT);
    EXPECT_EQ(Cell(4, 2).CountWood, 0);
    EXPECT_EQ(Cell(4, 2).DataCell.size(), 1u);
    EXPECT_EQ(Covers(Cell(4, 2)), 0);
    EXPECT_NE(levels().TextMessage->GetText().find("Wood goes on an empty cell"),
              std::string::npos);
}

TEST_F(CellEditsTest, AnObstacleGivenToAWatchOrLockCellReplacesIt) {
    Press(Key::Z);
    levels().ClickCell(Cell(4, 0));  // watch
    Press(Key::X);
    levels().ClickCell(Cell(0, 2));  // lock 250
    EXPECT_EQ(Cell(4, 0).TypeLane, TypeLane::ICE);
    EXPECT_EQ(Cell(0, 2).TypeLane, TypeLane::WOOD);
    // The lock's 250 is dropped and not carried into the new counter, so cell 2 reads WOOD,1 in
    // the record.
    EXPECT_EQ(Cell(0, 2).CountLock, 0);
    EXPECT_EQ(levels().Record(),
              "6;350;8;2,WOOD,1;5,L,100;6,L,200;7,L,150;8,L,200;9,L,100;"
              "20,ICE,1;22,34;24,W");
}

TEST_F(CellEditsTest, ClearModeResetsEveryCounter) {
    Press(Key::Z);
    levels().ClickCell(Cell(4, 2));  // ice over the stack
    Press(Key::X);
    levels().ClickCell(Cell(2, 2));  // wood
    Press(Key::R);
    // One cell of each kind: ice over a stack, wood, a lock and a watch cell. Remove mode lasts
    // through all four clicks.
    for (auto [row, col] : {std::pair{4, 2}, {2, 2}, {0, 2}, {4, 0}}) {
        levels().ClickCell(Cell(row, col));
        const CellLane& cell = Cell(row, col);
        EXPECT_EQ(cell.TypeLane, TypeLane::DEFAULT) << row << "," << col;
        EXPECT_EQ(cell.CountIce + cell.CountWood + cell.CountLock, 0) << row << "," << col;
        EXPECT_TRUE(cell.DataCell.empty());
        EXPECT_TRUE(cell.ListHexaObject.empty());
        EXPECT_EQ(Covers(cell), 0);
    }
    // Cells 2, 20 and 22 drop out of the record and 12 has no entry, while the locks and the watch
    // cell that were not clicked stay.
    EXPECT_EQ(levels().Record(), "6;350;8;5,L,100;6,L,200;7,L,150;8,L,200;9,L,100;24,W");
}

}  // namespace
}  // namespace hexolo::testing
