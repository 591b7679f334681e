#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "bot/BotBoard.h"
#include "bot/CellQueue.h"
#include "bot/DataCellBot.h"

namespace hexolo {

// The tray as the bot sees it: three slots, an empty one already used.
using BotTray = std::array<DataCellBot, 3>;

// One plan: the tray slots in the order they are played and the cell each goes to.
struct BotPlan {
    uint8_t CaseId = 0;  // the order's index in PlanSearch::listCase
    uint8_t Steps = 0;   // placements: one per slot that holds a stack
    std::array<uint8_t, 3> Slots{};
    std::array<CellIndex, 3> Cells{};

    bool operator==(const BotPlan&) const = default;
};

// What a search found: the best plans (the most free cells left, then the highest value), in
// the order they were found, and how much work it took.
struct PlanResult {
    int32_t MaxFree = -1;
    int32_t MaxValueCase = -1;
    std::vector<BotPlan> Plans;  // MaxCaseId and MaxCaseCell side by side
    uint64_t Placements = 0;     // simulated placements, each a whole resolution

    void Reset();
    // A plan that leaves `free` cells and is worth `value`, by the choice rule.
    void Consider(int32_t free, int32_t value, const BotPlan& plan);
    // Folds in the result of plans found after this one's (a later part of the same search).
    void Append(const PlanResult& later);
};

// An order of the tray's stacks: the slots that hold one, in the order of one of listCase.
struct PlanOrder {
    uint8_t CaseId = 0;
    uint8_t Steps = 0;
    std::array<uint8_t, 3> Slots{};
};

// The plan search: every order of the tray's stacks and every free cell at each depth, each
// placement resolved by the game's own rules on the flat board and undone through its journal
// (the score restored per depth). The free-cell lists and the queue are kept from search to
// search, so a search allocates nothing once the plan list has grown to its largest.
class PlanSearch {
  public:
    static constexpr std::array<std::array<uint8_t, 3>, 6> listCase{
        {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};

    // The orders worth trying: with a full tray the six of listCase; slots already used are
    // left out and orders that then repeat an earlier one are dropped.
    struct OrderList {
        std::array<PlanOrder, 6> Items{};
        uint8_t Count = 0;
        const PlanOrder* begin() const { return Items.data(); }
        const PlanOrder* end() const { return Items.data() + Count; }
    };
    static OrderList Orders(const BotTray& tray);

    // FindMoveBot: the best plans for the tray on the board, which is left as it was found.
    // No plan when the tray is empty or a placement would find no free cell.
    const PlanResult& FindMoveBot(BotBoard& board, const BotTray& tray);

    // The plans of one order whose first placement goes to `first` (a free cell), folded into
    // `out`: the part of a search one worker does.
    void MoveTest(BotBoard& board, const BotTray& tray, const PlanOrder& order, CellIndex first,
                  PlanResult& out);

    // Places `stack` on the free cell `c` and resolves it with the journal on: the placement's
    // value (search values, ice and wood hit, locks opened). Undo with the board's journal
    // mark, the score and Unplace.
    int32_t Simulate(BotBoard& board, CellIndex c, const DataCellBot& stack);

    const PlanResult& Result() const { return result_; }

  private:
    void Descend(BotBoard& board, const BotTray& tray, const PlanOrder& order, int depth,
                 BotPlan& plan, int32_t value, PlanResult& out);
    void Step(BotBoard& board, const BotTray& tray, const PlanOrder& order, int depth, CellIndex c,
              BotPlan& plan, int32_t value, PlanResult& out);

    PlanResult result_;
    CellQueue queue_;
    // listCell1, listCell2, listCell3: the free cells of each depth.
    std::array<std::vector<CellIndex>, 3> listCell_;
};

}  // namespace hexolo
