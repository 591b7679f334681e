/*
 * Checks the map editor, which holds a map twice: as the cells on show and as the Boards grid. The
 * tests edit by call, click and key, then check that both forms give the same catalogue text and
 * that a map without cells or a misshapen grid is refused. Slots count row by row, so a slot is
 * row * SizeX + column, and the tool opens with a full 5 x 5 grid. The output file is read back to
 * see what was really written.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/BoardLayout.h"
#include "board/CellLabel.h"
#include "board/CellLane.h"
#include "board/catalogue/MapHexa.h"
#include "board/catalogue/MapRecord.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "tests/tools/ToolFixture.h"
#include "tools/maps/CreateMap.h"

namespace hexolo::testing {
namespace {

class CreateMapTest : public ToolFixture {
  protected:
    void SetUp() override {
        ToolFixture::SetUp();
        Open(ToolKind::Maps);
    }
    bool Shown(size_t slot) const { return maps().ListCell.at(slot)->Owner().ActiveSelf(); }
    std::vector<std::string> Written() const { return FileLines(CreateMap::OutputFile); }
};

TEST_F(CreateMapTest, ShowMapLaysOutTheGridAndHidesTheRest) {
    maps().SizeX = 6;
    maps().SizeY = 5;
    maps().ShowMap();
    // A 6 x 5 grid uses slots 0 to 29. At least one more must exist, or the loop would never check
    // that a spare slot is hidden.
    ASSERT_GE(maps().ListCell.size(), 31u);
    for (size_t slot = 0; slot < maps().ListCell.size(); ++slot)
        EXPECT_EQ(Shown(slot), slot < 30) << slot;
    const CellLane& cell = *maps().ListCell[13];  // row 2, column 1
    EXPECT_EQ(cell.x, 2);
    EXPECT_EQ(cell.y, 1);
    EXPECT_EQ(cell.Owner().LocalPosition(), BoardLayout::CellPosition(6, 5, 2, 1));
    EXPECT_EQ(cell.TextCountLock->Text, "13");
    EXPECT_EQ(maps().Boards, std::vector<std::vector<int32_t>>(5, std::vector<int32_t>(6, 1)));
}

TEST_F(CreateMapTest, RemovingTheCornersGivesMapZeroInBothForms) {
    // On the 5 x 5 grid these are columns 0, 1, 3 and 4 of row 0 and columns 0 and 4 of row 4,
    // which leaves 25 - 6 = 19 cells.
    for (int32_t slot : {0, 1, 3, 4, 20, 24}) maps().RemoveSlot(slot);
    const std::string entry = "\"" + MapHexa::ListMap()[0] + "\",";
    EXPECT_EQ(maps().OnButtonClick(), entry);
    EXPECT_EQ(maps().Create(), entry);
    EXPECT_EQ(Written(), (std::vector<std::string>{entry, entry}));
    EXPECT_EQ(CountLogged(entry), 2);
    EXPECT_EQ(maps().TextMessage->GetText(), "Written to MapCreate.txt");
}

TEST_F(CreateMapTest, AClickOnACellRemovesItFromBothForms) {
    ClickOn(*maps().ListCell[7]);
    EXPECT_FALSE(Shown(7));
    // Slot 7 is row 1, column 2, since 1 * 5 + 2 = 7.
    EXPECT_EQ(maps().Boards[1][2], -1) << "an empty slot, not 0 (which reads as a cell)";
    const auto fromCells = ParseMap(maps().ActiveMapText());
    const auto fromGrid = ParseMap(maps().BoardsMapText());
    ASSERT_TRUE(fromCells && fromGrid);
    EXPECT_FALSE(fromCells->HasCell(7));
    EXPECT_FALSE(fromGrid->HasCell(7));
    EXPECT_EQ(fromGrid->CellCount(), 24);
}

TEST_F(CreateMapTest, KeysWriteTheTwoForms) {
    maps().RemoveSlot(12);
    Press(Key::N);
    Press(Key::M);
    const auto lines = Written();
    // A wrong count ends the test here, because the lines below index both entries.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], lines[1]);
    EXPECT_TRUE(ParseMap(Unquote(lines[0])).has_value()) << lines[0];
}

TEST_F(CreateMapTest, AMapWithoutCellsIsNotWritten) {
    for (int32_t slot = 0; slot < 25; ++slot) maps().RemoveSlot(slot);
    EXPECT_EQ(maps().OnButtonClick(), "");
    EXPECT_EQ(maps().Create(), "");
    EXPECT_TRUE(Written().empty());
    EXPECT_EQ(maps().TextMessage->GetText(), "Not written: the map has no cell");
}

TEST_F(CreateMapTest, AGridOfTheWrongShapeIsNotWritten) {
    struct Case {
        std::vector<std::vector<int32_t>> grid;
        const char* problem;
    };
    // The first grid lacks a whole row. The second has five rows, but the one at index 2 is a
    // value short; the message counts rows from 0.
    const Case cases[] = {
        {std::vector<std::vector<int32_t>>(4, std::vector<int32_t>(5, 1)),
         "Not written: the grid has 4 rows, the size is 5 x 5"},
        {{{1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}},
         "Not written: row 2 has 4 values, the size is 5 x 5"},
    };
    for (const Case& c : cases) {
        maps().Boards = c.grid;
        EXPECT_EQ(maps().Create(), "");
        EXPECT_EQ(maps().TextMessage->GetText(), c.problem);
    }
    EXPECT_TRUE(Written().empty());
}

TEST_F(CreateMapTest, SizesChangeWithinTheirLimitsAndStartAFreshGrid) {
    maps().RemoveSlot(3);
    Press(Key::Right);
    EXPECT_EQ(maps().SizeX, 6);
    EXPECT_TRUE(Shown(3));
    // Five presses would take the height from 5 to 10, but it stops at 7, as the "3,7" in the last
    // check shows.
    for (int i = 0; i < 5; ++i) Press(Key::Up);
    EXPECT_EQ(maps().SizeY, CreateMap::MaxSizeY);
    // Eight steps down from 6 stop at 3, so the text holds 3 * 7 = 21 ones.
    for (int i = 0; i < 8; ++i) maps().Resize(-1, 0);
    EXPECT_EQ(maps().SizeX, CreateMap::MinSize);
    EXPECT_EQ(maps().ActiveMapText(), "3,7;1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1");
}

}  // namespace
}  // namespace hexolo::testing
