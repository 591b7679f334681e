/*
 * Plays seeded random boards move by move through two independent resolvers and requires equal
 * boards after each placement. In the first test the fixture is itself the game resolver's
 * context, so score changes on the game side land in its own fields, while MergeRules works
 * directly on the BotBoard; Difference then compares the two. The second test pits PlayRealMove
 * against ReferencePlanner::Place on two copies of one level. Boards carry over from move to move,
 * so both sides must get the same stack on the same cell each time.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/BoardLayout.h"
#include "board/CellLane.h"
#include "board/catalogue/LevelRecord.h"
#include "board/catalogue/MapHexa.h"
#include "board/catalogue/StackText.h"
#include "bot/RealMove.h"
#include "bot/reference/ReferencePlanner.h"
#include "play/merge/MergeResolver.h"
#include "play/merge/MergeRules.h"
#include "tests/bot/BotBoards.h"
#include "tests/support/board/BoardFixture.h"

namespace hexolo::testing {
namespace {

// The same seeded random boards played placement after placement by the game's resolution on
// its cells and by the bot's on its data cells: after every placement both hold the same runs,
// states and counters, the same score and the same ice and wood totals, under both rules. The
// plain reference and the bot's real move (which also opens the locks the score reaches) agree
// in the same way.
class ResolutionAgreement : public BoardFixture, public MergeContext {
  protected:
    const CellGrid& Board() const override { return grid; }
    int32_t AlgorithmType() const override { return algorithm; }
    // The argument is an increment, not a new total: with score at 10, SetScore(5) leaves 15.
    void SetScore(int32_t add) override { score += add; }
    int32_t CurrentScore() const override { return score; }
    int32_t TargetScore() const override { return 1'000'000; }
    int32_t CountIce() const override { return host->CountIce; }
    int32_t CountWood() const override { return host->CountWood; }

    // The level's board as the game lays it out, with the bot's totals.
    void LayOutGame(const std::string& record, const BotBoard& bot) {
        // The last round's cells are destroyed before a new grid replaces the pointers to them. In
        // the first round the grid is empty and the loop does nothing; null entries are skipped.
        for (const auto& row : grid)
            for (CellLane* c : row)
                if (c != nullptr) world().Destroy(&c->Owner());
        const auto level = ParseLevel(record);
        ASSERT_TRUE(level.has_value());
        grid = LayOut(MapHexa::ListMap()[static_cast<size_t>(level->MapId)]);
        const int32_t sizeX = bot.Shape().SizeX();
        // H is a flat index, split by the bot's own width so both sides number cells alike: with
        // sizeX 5, H 7 is grid[1][2].
        for (const CellRecord& cell : level->Cells)
            BoardLayout::ApplyCellRecord(*grid[cell.H / sizeX][cell.H % sizeX], cell);
        // Totals and score are copied from the bot rather than counted here, so the later
        // comparison checks how each side changes them.
        host->CountIce = bot.CountIce;
        host->CountWood = bot.CountWood;
        score = bot.CurrentScore;
    }

    // Where the game's cells and the bot's data cells differ, or "".
    std::string Difference(const BotBoard& bot) const {
        std::string out;
        for (size_t i = 0; i < bot.CellCount(); ++i) {
            const DataCellBot& d = bot.At(static_cast<CellIndex>(i));
            const CellLane& c = *grid[d.x][d.y];
            // The four-iterator std::equal also compares lengths, so a run missing from the end of
            // either stack counts as a difference.
            const bool same =
                c.TypeLane == d.TypeLane && c.CountIce == d.CountIce &&
                c.CountWood == d.CountWood && c.CountLock == d.CountLock &&
                std::equal(c.DataCell.begin(), c.DataCell.end(), d.Runs().begin(), d.Runs().end());
            if (!same) out += "cell " + std::to_string(d.x) + "_" + std::to_string(d.y) + "; ";
        }
        if (score != bot.CurrentScore)
            out += "score " + std::to_string(score) + " vs " + std::to_string(bot.CurrentScore);
        if (host->CountIce != bot.CountIce) out += " ice total;";
        if (host->CountWood != bot.CountWood) out += " wood total;";
        return out;
    }

    CellGrid grid;
    int32_t algorithm = 0;
    int32_t score = 0;
};

TEST_F(ResolutionAgreement, GameAndBotResolveAlikeOnSeededBoards) {
    Random rng(91);
    // One resolver serves all rounds. It was given the fixture as its context, so each round only
    // has to replace the grid, algorithm and score held there.
    MergeResolver merge(*this);
    CellQueue queue;
    int clears = 0;
    int cracks = 0;
    const auto covers = [](const BotBoard& b) {
        int n = 0;
        for (size_t i = 0; i < b.CellCount(); ++i)
            n += b.At(static_cast<CellIndex>(i)).CountIce +
                 b.At(static_cast<CellIndex>(i)).CountWood;
        return n;
    };
    for (int round = 0; round < 40; ++round) {
        const std::string record = BotBoards::RandomRecord(rng, 30);
        BotLevel level = BotBoards::Load(record);
        level.Board.Recording = false;
        // One assignment sets the rule on both sides: even rounds play rule 0, odd rounds rule 1.
        algorithm = level.Board.AlgorithmType = round % 2;
        LayOutGame(record, level.Board);
        for (int move = 0; move < 8 && level.Board.FreeCount() > 0; ++move) {
            const CellIndex at = BotBoards::RandomFreeCell(level.Board, rng);
            const auto runs = *ParseStackText(BotBoards::RandomStack(rng, rng.Range(1, 4), 4, 4));
            const DataCellBot& d = level.Board.At(at);
            CellLane* cell = grid[d.x][d.y];
            // The game's side gets the runs written straight into its cell, which is then queued
            // by hand. The check starts from queued cells, so the push must come before it.
            cell->DataCell = runs;
            cell->ShowSpawn();
            merge.QueueCellCheck.push_back(cell);
            merge.CheckCellNear();
            level.Board.Place(at, runs);
            // The queue is reused between moves; clearing it makes the bot's resolution start from
            // this one cell, as the game's did.
            queue.clear();
            queue.push_back(at);
            // Both readings are taken after Place and before Resolve, so only what the resolution
            // changes is counted.
            const int32_t before = level.Board.CurrentScore;
            const int coversBefore = covers(level.Board);
            MergeRules<BotBoard>(level.Board).Resolve(queue);
            // A comparison adds 0 or 1, so this counts moves that scored, not points.
            clears += level.Board.CurrentScore > before;
            cracks += covers(level.Board) < coversBefore;
            // Stops at the first mismatch, because later moves would start from boards that
            // already differ.
            ASSERT_EQ(Difference(level.Board), "") << record << " move " << move;
        }
    }
    // The boards do exercise clears and the cracks they cause.
    EXPECT_GT(clears, 20);
    EXPECT_GT(cracks, 5);
}

TEST(ResolutionReference, RealMoveAndReferenceAgreeOnSeededBoards) {
    Random rng(5);
    CellQueue queue;
    for (int round = 0; round < 60; ++round) {
        const std::string record = BotBoards::RandomRecord(rng, 30);
        BotLevel level = BotBoards::Load(record);
        level.Board.AlgorithmType = round % 2;
        // Copied after the rule is set, so the copy plays under the same one; from here each board
        // changes only by its own moves.
        BotLevel reference = level;
        for (int move = 0; move < 8 && level.Board.FreeCount() > 0; ++move) {
            const CellIndex at = BotBoards::RandomFreeCell(level.Board, rng);
            level.BottomCell[0].SetData(
                *ParseStackText(BotBoards::RandomStack(rng, rng.Range(1, 4), 4, 4)));
            const DataCellBot stack = level.BottomCell[0];
            // The reference takes the cell's two coordinates, the real move its flat index; both
            // name the same free cell.
            ReferencePlanner::Place(reference.Board, level.Board.At(at).x, level.Board.At(at).y,
                                    stack);
            ASSERT_TRUE(PlayRealMove(level, 0, at, queue));
            ASSERT_TRUE(level.Board.SameState(reference.Board))
                << record << " move " << move << "\n"
                << level.Board.Describe() << "vs\n"
                << reference.Board.Describe();
        }
    }
}

}  // namespace
}  // namespace hexolo::testing
