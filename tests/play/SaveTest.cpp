#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/catalogue/LevelHexa.h"
#include "board/catalogue/LevelRecord.h"
#include "engine/store/SqliteStore.h"
#include "meta/progress/ProgressMessages.h"
#include "sim/SimDriver.h"
#include "tests/engine/KilledChild.h"
#include "tests/engine/StoreTestSupport.h"
#include "tests/support/scene/GameFixture.h"
#include "tests/support/scene/StoreApp.h"

namespace hexolo::testing {
namespace {

// Map 10 is a full 5 x 5 board.
constexpr const char* kFullBoard = "10;300;8";
constexpr int kLevel = 20;

using Runs = std::vector<DataHexa>;

class SaveTest : public GameFixture {
  protected:
    std::string Run(const std::string& line) {
        if (!driver) driver = std::make_unique<SimDriver>(world(), scene, &clock);
        return driver->Execute(line).value_or("");
    }
    void SetTray(const Runs& a, const Runs& b, const Runs& c) {
        const Runs* runs[] = {&a, &b, &c};
        for (size_t i = 0; i < 3; ++i) {
            game().ClearCell(*game().BottomCell[i]);
            game().BottomCell[i]->DataCell = *runs[i];
        }
    }

    std::unique_ptr<SimDriver> driver;
};

TEST_F(SaveTest, BoardStringIsTheLevelStringOfTheBoard) {
    // Ice over three tiles of colour 0 at (0, 3), four of colour 2 under two of colour 5 at
    // (1, 2), a watch cell at (4, 0); the header names map 5.
    Load(kLevel, "10;300;8;3,ICE,1,03;7,2452;20,W");
    game().MapId = 5;
    EXPECT_EQ(game().BoardSaveString(), "5;300;8;3,ICE,1,03;7,2452;20,W");
}

TEST_F(SaveTest, BoardStringWritesEveryCellKindInBoardOrder) {
    const char* records[] = {
        kFullBoard,                                           // nothing to keep
        "10;300;8;0,L,75;12,ICE,2;14,WOOD,3;21,WOOD,1",       // lock, bare ice, wood
        "10;150;6;1,W;4,132333;12,ICE,2,6373;13,4474;24,19",  // several runs, ice with tiles
    };
    for (const char* record : records) {
        Load(kLevel, record);
        EXPECT_EQ(game().BoardSaveString(), record);
    }
}

TEST_F(SaveTest, EmptyOrdinaryCellWritesNoRecord) {
    Load(kLevel, "10;300;8;11,15;13,24");
    ASSERT_TRUE(Cell(2, 2)->DataCell.empty());
    EXPECT_EQ(game().BoardSaveString(), "10;300;8;11,15;13,24");
}

TEST_F(SaveTest, TrayStringSkipsEmptySlots) {
    struct Case {
        Runs Slot0, Slot1, Slot2;
        const char* Text;
    };
    const Runs five1{DataHexa(1, 5)};
    const Runs mixed{DataHexa(0, 3), DataHexa(1, 5)};
    const Runs four3{DataHexa(3, 4)};
    const Case cases[] = {
        {five1, mixed, four3, "0,15;1,0315;2,34"},
        {five1, {}, four3, "0,15;2,34"},
        {five1, mixed, {}, "0,15;1,0315;"},
        {{}, {}, {}, ""},
    };
    Load(kLevel, kFullBoard);
    for (const Case& c : cases) {
        SetTray(c.Slot0, c.Slot1, c.Slot2);
        EXPECT_EQ(game().TraySaveString(), c.Text);
    }
}

TEST_F(SaveTest, SaveWaitsForTheFirstMoveThenWritesTheFourKeys) {
    Load(kLevel, "10;300;8;11,15");
    store.SetString("DataLevelSave", "old");
    game().SaveGame();
    EXPECT_EQ(store.GetString("DataLevelSave"), "old") << "no placement yet";

    SetTray({DataHexa(1, 5)}, {}, {DataHexa(3, 4)});
    game().CountMove = 3;
    game().CurrentScore = 40;
    store.SetInt("CacheGame", 0);
    game().SaveGame();
    EXPECT_EQ(store.GetString("DataLevelSave"), "10;300;8;11,15");
    EXPECT_EQ(store.GetString("DataBottomSave"), "0,15;2,34");
    EXPECT_EQ(store.GetInt("ScoreTarget"), 40);
    EXPECT_EQ(store.GetInt("CountMove"), 3);
    EXPECT_EQ(store.GetInt("CacheGame"), 1);
    EXPECT_TRUE(game().HaveCache());
}

TEST_F(SaveTest, LevelLeftBeforeTheFirstPlacementStartsFresh) {
    Load(kLevel, "10;300;8;11,15");
    Restart();
    scene = GameScene::Build(world());
    EXPECT_FALSE(game().HaveCache());
    Load(kLevel, "10;300;8;13,24");
    EXPECT_EQ(game().CurrentRecord, "10;300;8;13,24");
    EXPECT_EQ(game().CountMove, 0);
}

TEST_F(SaveTest, IceCrackedByAClearIsSavedAtItsNewCount) {
    // The placed five of colour 1 at (2, 1) meets the five at (3, 1): ten clear next to the
    // ice at (2, 2).
    Run("record 10;300;8;12,ICE,2,63;16,15");
    ASSERT_NE(Run("level 20").find("\"shown\":true"), std::string::npos);
    ASSERT_NE(Run("tray 0 15").find("\"ok\":true"), std::string::npos);
    ASSERT_EQ(Run("place 0 2 1"), "{\"ok\":true,\"placed\":true}");
    EXPECT_EQ(Cell(2, 2)->CountIce, 1);
    EXPECT_NE(store.GetString("DataLevelSave").find(";12,ICE,1,63"), std::string::npos)
        << store.GetString("DataLevelSave");
    EXPECT_EQ(store.GetInt("CountMove"), 1);
}

TEST_F(SaveTest, UnreadableSaveIsDiscardedForTheCatalogue) {
    const char* catalogue = "10;300;8;11,15";
    struct Case {
        const char* Board;
        const char* Tray;
    };
    const Case cases[] = {
        {"10;300;8;13,2", "0,15"},   // odd stack text
        {"10;300;8;99,24", "0,15"},  // no such cell
        {"10;x;8", "0,15"},          // header not a number
        {"10;300;8;13,24", "3,15"},  // no tray slot 3
        {"10;300;8;13,24", "0"},     // slot without runs
        {"10;300;8;13,24", "a,15"},  // slot not a number
        {"10;300;8;13,24", "0,1a"},  // a damaged stack text: the level would have no tray
        {"10;300;8;13,24", "0,"},    //
        {"10;300;8;13,24", "1,15,7"},
        {"10;300;8;13,24", "0,15;0,24"},  // one slot twice
        {"10;300;8;13,24", ""},           // no tray at all
        {"10;300;8;13,24", ";;"},         //
        // Values that parse but that the game cannot mean.
        {"10;0;8;13,24", "0,15"},         // a target of 0 would win during the load
        {"10;-300;8;13,24", "0,15"},      //
        {"10;300;8;13,WOOD,5", "0,15"},   // a preview would turn it into ice
        {"10;300;8;13,WOOD,10", "0,15"},  // ... into a lock
        {"10;300;8;13,ICE,-1", "0,15"},   // ... into wood
        {"10;300;8;13,WOOD,0", "0,15"},   // ... into a cell holding a run of no tiles
        {"10;300;8;13,ICE,2000000,24", "0,15"},
        {"10;300;8;13,L,2147483647", "0,15"},
        {"10;300;8;13,24;13,W", "0,15"},  // one cell twice
    };
    for (const Case& c : cases) {
        store.SetString("DataLevelSave", c.Board);
        store.SetString("DataBottomSave", c.Tray);
        store.SetInt("CountMove", 4);
        store.SetInt("ScoreTarget", 60);
        store.SetInt("CacheGame", 1);
        Load(kLevel, catalogue);
        EXPECT_EQ(game().CurrentRecord, catalogue) << c.Board << " / " << c.Tray;
        EXPECT_EQ(game().CountMove, 0) << c.Board << " / " << c.Tray;
        EXPECT_EQ(game().CurrentScore, 0);
        EXPECT_EQ(store.GetInt("CountMove"), 0);
        EXPECT_FALSE(game().HaveCache());
        EXPECT_TRUE(Cell(2, 3)->DataCell.empty());
        EXPECT_EQ(Cell(2, 1)->DataCell, (Runs{DataHexa(1, 5)}));
    }
}

// What the resumed game must match.
struct Snapshot {
    std::string Board, Tray;
    int Score = 0, Moves = 0;

    static Snapshot Of(const GameController& game) {
        return {game.BoardSaveString(), game.TraySaveString(), game.CurrentScore, game.CountMove};
    }
    bool operator==(const Snapshot&) const = default;
};

void PlaceTwo(StoreApp& app) {
    ASSERT_NE(app.Run("record 10;300;8;6,24;18,33").find("\"ok\":true"), std::string::npos);
    ASSERT_NE(app.Run("level 20").find("\"shown\":true"), std::string::npos);
    ASSERT_EQ(app.Run("place 0 2 2"), "{\"ok\":true,\"placed\":true}");
    ASSERT_EQ(app.Run("place 2 1 3"), "{\"ok\":true,\"placed\":true}");
}

TEST(SaveRestartTest, RestartCommandResumesTheOpenLevel) {
    MemoryStore store;
    ScopedLogCapture log;
    StoreApp app(store);
    PlaceTwo(app);
    const Snapshot before = Snapshot::Of(app.Game());
    EXPECT_EQ(app.Run("restart"), "{\"ok\":true,\"level\":0,\"resumes\":true}");
    EXPECT_TRUE(app.Game().BoardCells().empty());
    app.Run("level 20");
    EXPECT_EQ(Snapshot::Of(app.Game()), before);
    EXPECT_EQ(app.Game().CountMove, 2);
    EXPECT_EQ(app.Run("restart extra"), "{\"ok\":false,\"error\":\"usage: restart\"}");
}

// A save cut short mostly still parses (here the last stack lost its run): the check stored with
// it tells, the level starts again and the player hears why.
TEST(SaveRestartTest, ASaveCutShortRestartsTheLevelAndSaysSo) {
    MemoryStore store;
    ScopedLogCapture log;
    StoreApp app(store);
    PlaceTwo(app);
    const std::string board = store.GetString("DataLevelSave");
    const std::string cut = board.substr(0, board.size() - 2);
    ASSERT_TRUE(ParseLevel(cut)) << cut;
    store.SetString("DataLevelSave", cut);
    app.Run("restart");
    app.Run("level 20");
    EXPECT_EQ(app.Game().CurrentRecord, LevelHexa::RecordForLevel(20));
    EXPECT_EQ(app.Game().CountMove, 0);
    EXPECT_TRUE(log.Contains("does not match its check"));
    EXPECT_NE(app.Run("state").find(ProgressMessages::LevelRestarted), std::string::npos);
}

TEST(SaveRestartTest, KilledAfterTwoPlacementsResumesExactly) {
    ScopedLogCapture log;
    const auto file = MakeTestDir() / "store.db";
    ASSERT_TRUE(RunAndKill([&] {
        auto store = SqliteStore::Open(file);
        StoreApp app(*store);
        PlaceTwo(app);
        // What the parent must find: written beside the store, outside it.
        WriteBytes(file.string() + ".expected", [&] {
            const Snapshot s = Snapshot::Of(app.Game());
            return s.Board + "\n" + s.Tray + "\n" + std::to_string(s.Score) + "\n" +
                   std::to_string(s.Moves);
        }());
    }));
    const std::string expected = ReadBytes(file.string() + ".expected");
    ASSERT_FALSE(expected.empty()) << "the child did not get to its two placements";

    auto store = SqliteStore::Open(file);
    ASSERT_NE(store, nullptr);
    StoreApp app(*store);
    app.Run("level 20");
    const Snapshot s = Snapshot::Of(app.Game());
    EXPECT_EQ(
        s.Board + "\n" + s.Tray + "\n" + std::to_string(s.Score) + "\n" + std::to_string(s.Moves),
        expected);
    EXPECT_EQ(app.Game().CountMove, 2);
}

}  // namespace
}  // namespace hexolo::testing
