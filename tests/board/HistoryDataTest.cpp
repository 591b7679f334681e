/*
 * Checks the records that undo a move. A record holds two cells and either a run or a number that
 * packs an obstacle kind with its count, and Undo writes that state back. Records have to be made
 * before the data they describe is changed, and undone newest first, because each one assumes the
 * board as it was just after its own step.
 */
#include <gtest/gtest.h>

#include "tests/support/board/BoardFixture.h"
#include "board/CellLabel.h"
#include "board/HistoryData.h"

namespace hexolo::testing {
namespace {

class HistoryDataTest : public BoardFixture {};

TEST_F(HistoryDataTest, DecodesObstacleStatesByRange) {
    CellLane* cell = MakeCell();
    using Kind = HistoryData::Kind;
    struct Case {
        int32_t type;
        Kind kind;
        int32_t count;
    };
    // The ranges overlap in their thousands, so the kind is decided first. Wood is 1000 per layer
    // below 5000, ice is 5000 plus 1000 per count, and lock is 10000 per point. So 7000 is ice 2,
    // 4999 rounds down to wood 4, and 5000 is already ice 0.
    const Case cases[] = {
        {7000, Kind::Ice, 2},   {5000, Kind::Ice, 0},   {8000, Kind::Ice, 3},
        {3000, Kind::Wood, 3},  {1000, Kind::Wood, 1},  {4999, Kind::Wood, 4},
        {20000, Kind::Lock, 2}, {10000, Kind::Lock, 1}, {4000000, Kind::Lock, 400},
        {0, Kind::ClearRun, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const HistoryData record(cell, cell, c.type);
        EXPECT_EQ(record.GetKind(), c.kind);
        EXPECT_EQ(record.DecodedCount(), c.count);
    }
    EXPECT_EQ(HistoryData::EncodeIce(2), 7000);
    EXPECT_EQ(HistoryData::EncodeWood(3), 3000);
    EXPECT_EQ(HistoryData::EncodeLock(2), 20000);
}

TEST_F(HistoryDataTest, UndoRestoresObstacleStates) {
    CellLane* ice = MakeCell();
    HistoryData(ice, ice, 7000).Undo();
    EXPECT_EQ(ice->TypeLane, TypeLane::ICE);
    EXPECT_EQ(ice->CountIce, 2);

    CellLane* wood = MakeCell();
    HistoryData(wood, wood, 3000).Undo();
    EXPECT_EQ(wood->TypeLane, TypeLane::WOOD);
    EXPECT_EQ(wood->CountWood, 3);

    CellLane* lock = MakeCell();
    HistoryData(lock, lock, 20000).Undo();
    EXPECT_EQ(lock->TypeLane, TypeLane::LOCK);
    EXPECT_EQ(lock->CountLock, 2);
    // Undoing a lock also has to bring back its label and icon, not just the type and count.
    EXPECT_EQ(lock->TextCountLock->Text, "2");
    EXPECT_TRUE(lock->ObjectLock->ActiveSelf());
}

TEST_F(HistoryDataTest, UndoingAMergeThenAClearNewestFirstRestoresBothStacks) {
    CellLane* to = MakeCell();
    CellLane* from = MakeCell({1, 0, 0});
    to->DataCell = {DataHexa(4, 2), DataHexa(1, 6)};
    from->DataCell = {DataHexa(3, 1), DataHexa(1, 5)};
    const auto beforeTo = to->DataCell;
    const auto beforeFrom = from->DataCell;

    std::vector<HistoryData> history;
    history.emplace_back(from, to, from->DataCell.back());
    to->AddHexaTop(from);
    from->RemoveDataHexaTop();
    history.emplace_back(to, to, to->DataCell.back());  // 11 tiles cleared
    to->RemoveDataHexaTop();

    // Newest first: the clear puts 11 tiles of colour 1 back on the target, then the merge takes 5
    // of them off, leaving 6, and returns those 5 to the source.
    for (auto it = history.rbegin(); it != history.rend(); ++it) it->Undo();
    EXPECT_EQ(to->DataCell, beforeTo);
    EXPECT_EQ(from->DataCell, beforeFrom);
}

}  // namespace
}  // namespace hexolo::testing
