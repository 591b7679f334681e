/*
 * Plays the three boosters (hammer, swap and tray refresh) on a real game scene and checks what
 * each does to the board, the wallet and the screen. A test sets the wallet counts, starts a level
 * on one shared board record, then presses a button handler or sends a text command to the driver.
 * Handlers only begin an action, so the clock must be stepped before tiles, fades and popups can
 * be read. With a booster in stock the press starts its mode or deals the tray; with none it opens
 * the purchase popup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/CellHexa.h"
#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/wallet/CurrencyManager.h"
#include "play/boosters/BuySkill.h"
#include "play/boosters/NotificationSkill.h"
#include "services/ads/PluginController.h"
#include "sim/SimDriver.h"
#include "tests/support/scene/GameFixture.h"

namespace hexolo::testing {
namespace {

// Map 1 (row x 5 + column): a three-run stack at (1,0), a stack at (0,2) next to a colour-4
// stack at (1,2), a colour-4 stack at (2,3) next to a colour-2 stack at (3,3); lock (2,0),
// watch (2,1), ice (2,2), wood (4,2); (3,0) is empty.
constexpr const char* kRecord =
    "1;300;6;2,23;5,132333;7,45;10,L,50;11,W;12,ICE,2,13;13,44;18,22;22,WOOD,2";

using Press = void (GameController::*)();

class BoosterTest : public GameFixture {
  protected:
    // The driver is built last because it needs the world and scene that the base class sets up.
    void SetUp() override {
        GameFixture::SetUp();
        // The flags do not replace the level gate: BoosterButtonTest still finds each button dead
        // one level below its own.
        for (const char* flag : {"UnlockBooster2", "UnlockBooster4", "UnlockBooster7"})
            store.SetInt(flag, 1);
        sim = std::make_unique<SimDriver>(world(), scene, &clock);
    }
    // ASSERT_TRUE returns from the function when it fails, so this helper has to stay void.
    void Start(int level) {
        Load(level, kRecord);
        StepSeconds(2.5f);  // the goal notice hands over to the in-game screen
        ASSERT_TRUE(game().IsPlaying);
    }
    // The result is dereferenced at once, so pass only commands that the driver answers.
    std::string Run(const std::string& line) { return *sim->Execute(line); }
    CurrencyManager& wallet() { return *scene.Wallet; }
    // The ids are 0 for the hammer, 1 for the swap and 2 for the refresh, the same numbers the
    // popup and the hint carry.
    int Count(int id) {
        return id == 0 ? wallet().CountSkillHammer
                       : (id == 1 ? wallet().CountSkillHand : wallet().CountSkillSpawn);
    }
    void SetCount(int id, int count) {
        // The wallet setters add to the count instead of replacing it, so the difference is
        // passed: going from 1 to 0 sends -1.
        const int add = count - Count(id);
        if (id == 0) wallet().SetCountSkillHammer(add);
        if (id == 1) wallet().SetCountSkillHand(add);
        if (id == 2) wallet().SetCountSkillSpawn(add);
    }
    Vec3 ScreenOf(const Vec3& at) { return world().MainCamera()->WorldToScreenPoint(at); }
    Vec3 ScreenOfCell(int row, int col) { return ScreenOf(Cell(row, col)->Owner().Position()); }
    // Presses on `from` in swap mode and drags until its bottom tile hangs over `to`.
    void HoverSwap(CellLane* from, CellLane* to) {
        game().PointerDown(ScreenOf(from->Owner().Position()));
        // The carried stack does not hang exactly under the pointer, so the aim is corrected by
        // measurement. Each pass drags, waits for the stack to follow, then adds the gap still
        // left: a tile hanging 0.3 short moves the aim 0.3 further. The pointer is not released at
        // the end, so the tints can be read in mid-drag.
        Vec3 aim = to->Owner().Position();
        for (int pass = 0; pass < 3; ++pass) {
            game().PointerDrag(ScreenOf(aim - Vec3{0, game().spaceTouchY, 0}));
            StepSeconds(0.2f);
            // The picked cell must hold tiles, since its first one is the probe.
            const Vec3 probe = from->ListHexaObject[0]->Owner().Position();
            aim = aim + (to->Owner().Position() - probe);
        }
    }
    // The first material slot is the one the game swaps to tint a cell during a drag.
    const MaterialRef& Plate(int row, int col) { return Cell(row, col)->LaneObject->Materials[0]; }
    BuySkill& popup() { return *game().BuySkill; }
    bool PopupOpen() { return popup().Owner().ActiveSelf(); }

    std::unique_ptr<SimDriver> sim;
};

// --- Buttons and their gates -------------------------------------------------------------------

struct GateCase {
    int id;
    // The first level at which the button works; the test also tries the level just below.
    int level;
    int price;
    // A pointer to a GameController method, so one test body can press any of the three buttons.
    Press press;
};

class BoosterButtonTest : public BoosterTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(BoosterButtonTest, IgnoredBelowItsLevelAndSoldWhenUsedUp) {
    const GateCase& c = GetParam();
    // With none in stock, a press that got past the level gate would open the popup, so the closed
    // popup below shows that the gate held.
    SetCount(c.id, 0);
    Start(c.level - 1);
    // A copy, not a reference: a refresh that slipped through would change the slot, and the
    // comparison needs the old stack.
    const auto tray = game().BottomCell[0]->DataCell;
    (game().*c.press)();
    Step(2);
    EXPECT_FALSE(PopupOpen());
    EXPECT_FALSE(game().UseHammer || game().UseHand);
    EXPECT_EQ(game().BottomCell[0]->DataCell, tray);

    // The same press one level higher now reaches the shop, with the booster's own id and price.
    Start(c.level);
    (game().*c.press)();
    Step(2);
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(popup().Id, c.id);
    EXPECT_EQ(popup().Cost, c.price);
    EXPECT_EQ(popup().TextCost->GetText(), std::to_string(c.price));
    // Running out sells the booster but does not start its mode behind the popup.
    EXPECT_FALSE(game().UseHammer || game().UseHand);
}

INSTANTIATE_TEST_SUITE_P(Boosters, BoosterButtonTest,
                         ::testing::Values(GateCase{0, 2, 25, &GameController::OnButtonSkillHammer},
                                           GateCase{1, 4, 50, &GameController::OnButtonSkillHand},
                                           GateCase{2, 7, 10,
                                                    &GameController::OnButtonSkillSpawn}));

struct ModeCase {
    int id;
    Press press;
    // Points at the mode's flag in GameController, so the same check can follow UseHammer or
    // UseHand from the press to the close.
    bool GameController::*flag;
    const char* title;
};

class BoosterModeTest : public BoosterTest, public ::testing::WithParamInterface<ModeCase> {};

// The wallet is left at its starting count of one each, so both counts must still be 1 after the
// mode is opened and closed.
TEST_P(BoosterModeTest, ModeShowsItsHintAndClosingSpendsNothing) {
    const ModeCase& c = GetParam();
    Start(7);
    (game().*c.press)();
    Step(2);
    EXPECT_TRUE(game().*c.flag);
    EXPECT_TRUE(game().IsPlaying);  // the screen hides, the level stays open
    EXPECT_EQ(game().Group->Alpha, 0.f);
    const NotificationSkill& hint = *game().NotifySkill;
    EXPECT_TRUE(hint.Owner().ActiveSelf());
    EXPECT_EQ(hint.Id, c.id);
    EXPECT_EQ(hint.TextTitle->GetText(), c.title);
    // The hidden screen's buttons are out of play: a second mode cannot start under the first.
    EXPECT_NE(Run("button OnButtonSkillSpawn").find("\"ok\":false"), std::string::npos);

    EXPECT_NE(Run("button NotificationSkill.OnButtonClose").find("\"ok\":true"), std::string::npos);
    // Gives the hint time to go and the game screen time to return from Alpha 0 to 1.
    StepSeconds(0.5f);
    EXPECT_FALSE(game().*c.flag);
    EXPECT_FALSE(hint.Owner().ActiveSelf());
    EXPECT_EQ(game().Group->Alpha, 1.f);
    EXPECT_EQ(wallet().CountSkillHammer, 1);
    EXPECT_EQ(wallet().CountSkillHand, 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, BoosterModeTest,
                         ::testing::Values(ModeCase{0, &GameController::OnButtonSkillHammer,
                                                    &GameController::UseHammer, "HAMMER"},
                                           ModeCase{1, &GameController::OnButtonSkillHand,
                                                    &GameController::UseHand, "SWAP"}));

// --- Hammer ------------------------------------------------------------------------------------

TEST_F(BoosterTest, HammerClearsAWholeStackWithoutScoring) {
    Start(2);
    game().OnButtonSkillHammer();
    Step(2);
    CellLane* target = Cell(1, 0);
    // Copied before the blow, because the cell's own list is emptied and the hidden tiles could no
    // longer be reached through it. The stack is three runs of three, hence nine.
    const std::vector<CellHexa*> tiles = target->ListHexaObject;
    ASSERT_EQ(tiles.size(), 9u);
    Run("tap 1 0");
    // The blow works in two stages: the tap empties the cell's data, ends the mode and spends the
    // hammer at once, while the tile objects stay until the hammer lands.
    EXPECT_TRUE(target->DataCell.empty());
    EXPECT_FALSE(game().UseHammer);
    EXPECT_EQ(wallet().CountSkillHammer, 0);
    EXPECT_TRUE(game().HammerObject.Get()->ActiveSelf());  // swinging over the stack

    StepSeconds(0.3f);
    EXPECT_TRUE(target->ListHexaObject.empty());
    for (CellHexa* tile : tiles) EXPECT_FALSE(tile->Owner().ActiveSelf());
    EXPECT_TRUE(game().EffectHammer.Get()->ActiveSelf());
    StepSeconds(0.3f);
    EXPECT_FALSE(game().HammerObject.Get()->ActiveSelf());
    EXPECT_EQ(game().CurrentScore, 0);
    EXPECT_TRUE(game().IsPlaying);
    // The label shows a plus instead of 0 once the last hammer is spent.
    EXPECT_EQ(game().TextSkillHammer->GetText(), "+");
    // No merge ran: the neighbours keep their stacks and the lock its count.
    EXPECT_EQ(Cell(2, 0)->CountLock, 50);
    EXPECT_EQ(Cell(2, 0)->TypeLane, TypeLane::LOCK);
}

TEST_F(BoosterTest, ASecondBlowDuringTheSwingLandsTheFirstOnItsOwnTarget) {
    Start(2);
    // Two hammers are needed, or the second press would open the popup instead of the mode.
    SetCount(0, 2);
    // Both tile lists are copied up front so that each tile can be checked after its cell has let
    // go of it.
    const std::vector<CellHexa*> first = Cell(1, 0)->ListHexaObject;
    const std::vector<CellHexa*> second = Cell(0, 2)->ListHexaObject;
    game().OnButtonSkillHammer();
    Step(2);
    Run("tap 1 0");
    game().OnButtonSkillHammer();  // within the first swing
    // One frame only, so that the second tap still falls inside the first swing.
    Step(1);
    Run("tap 0 2");
    StepSeconds(0.6f);
    // Column 0 stands for the cell at (1,0) and column 2 for the one at (0,2). Data without tiles,
    // or tiles without data, would mean that one blow had taken over the other's target.
    for (int col : {0, 2}) {
        CellLane* cell = Cell(col == 0 ? 1 : 0, col);
        EXPECT_TRUE(cell->DataCell.empty()) << col;
        EXPECT_TRUE(cell->ListHexaObject.empty()) << col;
    }
    for (const auto* tiles : {&first, &second})
        for (CellHexa* tile : *tiles) EXPECT_FALSE(tile->Owner().ActiveSelf());
    EXPECT_EQ(wallet().CountSkillHammer, 0);
    EXPECT_FALSE(game().HammerObject.Get()->ActiveSelf());
}

struct MissCase {
    const char* name;
    int row, col;  // -1: tray slot 0
};

class HammerMissTest : public BoosterTest, public ::testing::WithParamInterface<MissCase> {};

// A tap on ice, wood, an empty cell or the tray is not a use: the hammer stays in hand for another
// try.
TEST_P(HammerMissTest, KeepsTheModeAndSpendsNothing) {
    const MissCase& c = GetParam();
    Start(2);
    game().OnButtonSkillHammer();
    Step(2);
    CellLane* cell = c.row < 0 ? game().BottomCell[0] : Cell(c.row, c.col);
    const auto runs = cell->DataCell;
    // The tap command takes a board row and column, which a tray slot does not have, so the
    // pointer is driven directly.
    const Vec3 at = ScreenOf(cell->Owner().Position());
    game().PointerDown(at);
    game().PointerUp(at);
    // Longer than a swing needs to land, so a blow wrongly begun would have shown its effect by
    // now.
    StepSeconds(0.5f);
    EXPECT_TRUE(game().UseHammer);
    EXPECT_EQ(wallet().CountSkillHammer, 1);
    EXPECT_EQ(cell->DataCell, runs);
    EXPECT_FALSE(game().HammerObject.Get()->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Targets, HammerMissTest,
                         ::testing::Values(MissCase{"ice", 2, 2}, MissCase{"wood", 4, 2},
                                           MissCase{"empty", 3, 0}, MissCase{"tray", -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Swap --------------------------------------------------------------------------------------

TEST_F(BoosterTest, SwapOntoAnEmptyCellMovesTheStack) {
    Start(4);
    game().OnButtonSkillHand();
    Step(2);
    EXPECT_NE(Run("swap 1 0 3 0").find("\"swapped\":true"), std::string::npos);
    EXPECT_TRUE(Cell(1, 0)->DataCell.empty());
    EXPECT_TRUE(Cell(1, 0)->ListHexaObject.empty());
    // The runs arrive in their old order, with colour 1 still at the bottom, and all nine tiles
    // come along.
    EXPECT_EQ(Cell(3, 0)->DataCell,
              (std::vector<DataHexa>{DataHexa(1, 3), DataHexa(2, 3), DataHexa(3, 3)}));
    EXPECT_EQ(Cell(3, 0)->ListHexaObject.size(), 9u);
    EXPECT_EQ(wallet().CountSkillHand, 0);
    EXPECT_FALSE(game().UseHand);
    EXPECT_EQ(game().LaneHexaByHand, nullptr);
    // The drag offset sits on MoveObject, so it must be back at zero or the next stack in this
    // cell would be drawn out of place.
    EXPECT_EQ(Cell(1, 0)->MoveObject->LocalPosition(), Vec3::Zero());
}

int Tiles(const CellLane* a, const CellLane* b, int colour) {
    // Summed over both cells, since a merge may gather the tiles in either of them.
    int n = 0;
    for (const CellLane* cell : {a, b})
        for (const DataHexa& run : cell->DataCell)
            if (run.ColorId == colour) n += run.CountColor;
    return n;
}

TEST_F(BoosterTest, SwapOntoAStackExchangesAndResolvesBoth) {
    Start(4);
    game().OnButtonSkillHand();
    Step(2);
    // (0,2) gets the colour-4 stack next to (1,2); (2,3) gets the colour-2 one next to (3,3).
    EXPECT_NE(Run("swap 0 2 2 3").find("\"swapped\":true"), std::string::npos);
    // Four tiles from (2,3) join the five at (1,2), and below three from (0,2) join the two at
    // (3,3). Neither total clears or scores here.
    EXPECT_EQ(Tiles(Cell(0, 2), Cell(1, 2), 4), 9);
    // Comparing two bools with != means exactly one of the cells is empty: the merge emptied one
    // into the other.
    EXPECT_TRUE(Cell(0, 2)->DataCell.empty() != Cell(1, 2)->DataCell.empty());
    EXPECT_EQ(Tiles(Cell(2, 3), Cell(3, 3), 2), 5);
    EXPECT_TRUE(Cell(2, 3)->DataCell.empty() != Cell(3, 3)->DataCell.empty());
    EXPECT_EQ(wallet().CountSkillHand, 0);
    EXPECT_EQ(game().CurrentScore, 0);
}

// The picked stack at (1, 0) went back, the mode stays on and nothing was spent.
void ExpectSwapReturnedHome(GameController& game, CellLane* picked, int hands) {
    EXPECT_TRUE(game.UseHand);
    EXPECT_EQ(game.LaneHexaByHand, nullptr);
    // Three runs is the whole stack of the map record, so no run was lost on the way.
    EXPECT_EQ(picked->DataCell.size(), 3u);
    EXPECT_EQ(picked->MoveObject->LocalPosition(), Vec3::Zero());
    // The count is passed in because a free function cannot reach the fixture's wallet; 1 is the
    // untouched starting count.
    EXPECT_EQ(hands, 1);
}

TEST_F(BoosterTest, SwapOverALockedCellReturnsTheStack) {
    Start(4);
    game().OnButtonSkillHand();
    Step(2);
    EXPECT_NE(Run("swap 1 0 2 0").find("\"swapped\":false"), std::string::npos);
    // The stack needs time to travel back before its offset reads zero.
    StepSeconds(0.3f);
    ExpectSwapReturnedHome(game(), Cell(1, 0), wallet().CountSkillHand);
}

TEST_F(BoosterTest, SwapDroppedOffTheBoardReturnsTheStack) {
    Start(4);
    game().OnButtonSkillHand();
    Step(2);
    game().PointerDown(ScreenOfCell(1, 0));
    // Without this check a failed pick would go unnoticed, as dropping nothing also leaves the
    // board unchanged.
    ASSERT_EQ(game().LaneHexaByHand, Cell(1, 0));
    // A point 50 pixels in from two screen edges, away from the cells.
    const Vec3 off{50, static_cast<float>(world().ScreenHeight()) - 50, 0};
    game().PointerDrag(off);
    StepSeconds(0.2f);
    game().PointerUp(off);
    StepSeconds(0.3f);
    ExpectSwapReturnedHome(game(), Cell(1, 0), wallet().CountSkillHand);
}

TEST_F(BoosterTest, SwapDragTintsTheFreeCellOrTheColourComingBack) {
    Start(4);
    game().OnButtonSkillHand();
    Step(2);
    // The bottom colour is the one shown because it belongs to the run that the map record lists
    // first, colour 1.
    HoverSwap(Cell(1, 0), Cell(3, 0));  // free: tinted with the carried bottom colour (1)
    EXPECT_EQ(game().cellLaneActive, Cell(3, 0));
    EXPECT_EQ(Plate(3, 0), game().MaterialActiveLane);
    EXPECT_EQ(Plate(3, 0)->BaseColor, game().ListColor[1]);
    EXPECT_EQ(Plate(1, 0), game().MaterialDeactiveLane);

    // The pointer was not released in between, so the tint must also leave (3,0) when the target
    // changes.
    HoverSwap(Cell(1, 0), Cell(0, 2));  // occupied: the picked cell shows colour 2 coming
    EXPECT_EQ(game().cellLaneActive, nullptr);
    EXPECT_EQ(Plate(3, 0), game().MaterialDeactiveLane);
    EXPECT_EQ(Plate(1, 0), game().MaterialActiveLane);
    EXPECT_EQ(Plate(1, 0)->BaseColor, game().ListColor[2]);
}

TEST_F(BoosterTest, SwapCannotPickIceOrAnEmptyCell) {
    Start(4);
    game().OnButtonSkillHand();
    Step(2);
    // In order: ice, the empty cell, and wood.
    for (const auto& [row, col] : {std::pair{2, 2}, std::pair{3, 0}, std::pair{4, 2}}) {
        game().PointerDown(ScreenOfCell(row, col));
        EXPECT_EQ(game().LaneHexaByHand, nullptr) << row << "," << col;
        game().PointerUp(ScreenOfCell(row, col));
    }
    // Failed picks do not end the mode.
    EXPECT_TRUE(game().UseHand);
}

// --- Refresh -----------------------------------------------------------------------------------

TEST_F(BoosterTest, RefreshDealsAllThreeSlotsAgain) {
    Start(7);
    game().ClearCell(*game().BottomCell[1]);  // a used slot is dealt too
    // Copied, because the deal below replaces the slot's content.
    const auto first = game().BottomCell[0]->DataCell;
    // Kept to show that a refresh does not count as a move.
    const int moves = game().CountMove;
    EXPECT_NE(Run("button OnButtonSkillSpawn").find("\"ok\":true"), std::string::npos);
    for (CellLane* slot : game().BottomCell) {
        EXPECT_FALSE(slot->DataCell.empty());
        // The tile objects must match the new runs, so leftovers of the old stack would show up as
        // a higher number.
        EXPECT_EQ(static_cast<int>(slot->ListHexaObject.size()), slot->TileCount());
    }
    EXPECT_NE(game().BottomCell[0]->DataCell, first);
    EXPECT_EQ(wallet().CountSkillSpawn, 0);
    EXPECT_EQ(game().CountMove, moves);
    EXPECT_TRUE(game().IsPlaying);
}

// --- Purchase popup ----------------------------------------------------------------------------

struct BuyCase {
    int id;
    int level;
    Press press;
    // The cases come in pairs around each price, one coin short and exactly enough: 24 and 25 for
    // the hammer.
    int coins;
    bool buys;
};

class BuySkillTest : public BoosterTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(BuySkillTest, CoinsBuyOneWhenTheyCoverThePrice) {
    const BuyCase& c = GetParam();
    SetCount(c.id, 0);
    // SetCoin adds to the balance, which starts at zero here, so the sum given is the whole
    // balance.
    wallet().SetCoin(c.coins);
    Start(c.level);
    (game().*c.press)();
    Step(2);
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(popup().ButtonBuyByCoin->Interactable, c.buys);
    // The driver refuses a button that is not interactable, so its answer has to agree with the
    // state just checked.
    const std::string answer = Run("button BuySkill.OnButtonBuyByCoin");
    EXPECT_EQ(answer.find("\"ok\":true") != std::string::npos, c.buys) << answer;
    StepSeconds(0.5f);
    EXPECT_EQ(PopupOpen(), !c.buys);
    // The successful cases hold exactly the price, so nothing is left; a refused purchase must not
    // touch the coins.
    EXPECT_EQ(wallet().Coin, c.buys ? 0 : c.coins);
    EXPECT_EQ(Count(c.id), c.buys ? 1 : 0);
    // Bought, not started.
    EXPECT_FALSE(game().UseHammer || game().UseHand);
}

INSTANTIATE_TEST_SUITE_P(
    Prices, BuySkillTest,
    ::testing::Values(BuyCase{0, 2, &GameController::OnButtonSkillHammer, 24, false},
                      BuyCase{0, 2, &GameController::OnButtonSkillHammer, 25, true},
                      BuyCase{1, 4, &GameController::OnButtonSkillHand, 49, false},
                      BuyCase{1, 4, &GameController::OnButtonSkillHand, 50, true},
                      BuyCase{2, 7, &GameController::OnButtonSkillSpawn, 9, false},
                      BuyCase{2, 7, &GameController::OnButtonSkillSpawn, 10, true}));

TEST_F(BoosterTest, WatchWithoutAnAdvertOnlyClosesThePopup) {
    SetCount(0, 0);
    Start(2);
    game().OnButtonSkillHammer();
    Step(2);
    // Compared as a difference, so requests counted earlier do not matter.
    const int requests = PluginController::Instance->CountRequestRewarded;
    EXPECT_NE(Run("button BuySkill.OnButtonWatch").find("\"ok\":true"), std::string::npos);
    StepSeconds(0.5f);
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(PluginController::Instance->CountRequestRewarded, requests + 1);
    // Asking for an advert is not a reward: with no advert shown the count stays at zero.
    EXPECT_EQ(wallet().CountSkillHammer, 0);
}

TEST_F(BoosterTest, BuyButtonFollowsTheBalanceWhileOpen) {
    SetCount(0, 0);
    wallet().SetCoin(30);
    Start(7);
    game().OnButtonSkillSpawn();  // the refresh costs 10 ...
    Step(2);
    EXPECT_TRUE(popup().ButtonBuyByCoin->Interactable);
    popup().OnButtonClose();
    StepSeconds(0.5f);
    // Takes ten off, leaving 30 - 10 = 20.
    wallet().SetCoin(-10);
    game().OnButtonSkillHammer();  // ... the hammer 25: 20 coins no longer buy
    EXPECT_FALSE(popup().ButtonBuyByCoin->Interactable);
    // 20 + 5 = 25 is exactly the hammer's price, which is enough.
    wallet().SetCoin(5);
    // The open popup looks at the balance again during a frame, so one step is needed before the
    // button can change.
    Step(1);
    EXPECT_TRUE(popup().ButtonBuyByCoin->Interactable);
}

}  // namespace
}  // namespace hexolo::testing
