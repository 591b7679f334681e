/*
 * Tries the tray's stacks in each distinct order on every free cell and keeps the best plans. Step
 * places one stack and resolves it, Descend goes on to the next stack or, after the last, hands
 * the plan to PlanResult, and Step then takes the placement back. One board and one plan serve the
 * whole recursion, so each Step must leave the board as it found it before the next cell is tried.
 */
#include "bot/PlanSearch.h"

#include "play/merge/MergeRules.h"

namespace hexolo {

void PlanResult::Reset() {
    MaxFree = -1;
    MaxValueCase = -1;
    Plans.clear();
    Placements = 0;
}

void PlanResult::Consider(int32_t free, int32_t value, const BotPlan& plan) {
    // Free cells outweigh value: with the best at 12 free and value 5, a plan with 13 and 0
    // replaces the list, as does one with 12 and 7, while 12 and 5 joins it.
    if (free > MaxFree || (free == MaxFree && value > MaxValueCase)) {
        MaxFree = free;
        MaxValueCase = value;
        Plans.clear();
        Plans.push_back(plan);
    } else if (free == MaxFree && value == MaxValueCase) {
        Plans.push_back(plan);
    }
}

void PlanResult::Append(const PlanResult& later) {
    Placements += later.Placements;
    if (later.Plans.empty()) return;
    const bool better =
        later.MaxFree > MaxFree || (later.MaxFree == MaxFree && later.MaxValueCase > MaxValueCase);
    if (better) {
        MaxFree = later.MaxFree;
        MaxValueCase = later.MaxValueCase;
        Plans = later.Plans;
    } else if (later.MaxFree == MaxFree && later.MaxValueCase == MaxValueCase) {
        // The later plans go behind the ones already held, which keeps the order of discovery.
        Plans.insert(Plans.end(), later.Plans.begin(), later.Plans.end());
    }
}

PlanSearch::OrderList PlanSearch::Orders(const BotTray& tray) {
    OrderList list;
    for (uint8_t caseId = 0; caseId < listCase.size(); ++caseId) {
        PlanOrder order;
        order.CaseId = caseId;
        for (const uint8_t slot : listCase[caseId])
            if (!tray[slot].Empty()) order.Slots[order.Steps++] = slot;
        if (order.Steps == 0) continue;
        bool repeat = false;
        // With only slot 1 empty, cases 0, 1 and 2 all shrink to slots 0, 2 and cases 3, 4 and 5
        // to 2, 0, so cases 0 and 3 remain. Unused entries of Slots stay 0, so whole arrays can be
        // compared.
        for (const PlanOrder& earlier : list)
            repeat = repeat || (earlier.Steps == order.Steps && earlier.Slots == order.Slots);
        if (!repeat) list.Items[list.Count++] = order;
    }
    return list;
}

const PlanResult& PlanSearch::FindMoveBot(BotBoard& board, const BotTray& tray) {
    result_.Reset();
    std::vector<CellIndex>& first = listCell_[0];
    for (const PlanOrder& order : Orders(tray)) {
        board.GetCellFree(first);
        // The deeper depths reuse their own lists; the first depth's is walked by index, as
        // MoveTest lists the depths below it into the others.
        for (size_t i = 0; i < first.size(); ++i) MoveTest(board, tray, order, first[i], result_);
    }
    return result_;
}

void PlanSearch::MoveTest(BotBoard& board, const BotTray& tray, const PlanOrder& order,
                          CellIndex first, PlanResult& out) {
    BotPlan plan;
    plan.CaseId = order.CaseId;
    plan.Steps = order.Steps;
    plan.Slots = order.Slots;
    Step(board, tray, order, 0, first, plan, 0, out);
}

int32_t PlanSearch::Simulate(BotBoard& board, CellIndex c, const DataCellBot& stack) {
    board.Place(c, stack.Runs());
    queue_.clear();
    queue_.push_back(c);
    board.Hits = 0;
    MergeRules<BotBoard> rules(board);
    int32_t value = rules.Resolve(queue_);
    value += board.Hits;
    // Locks come after the resolution, because the score it reaches decides which of them open.
    value += board.OpenLocks();
    return value;
}

void PlanSearch::Step(BotBoard& board, const BotTray& tray, const PlanOrder& order, int depth,
                      CellIndex c, BotPlan& plan, int32_t value, PlanResult& out) {
    const size_t mark = board.JournalSize();
    const int32_t score = board.CurrentScore;
    plan.Cells[static_cast<size_t>(depth)] = c;
    const int32_t s = Simulate(board, c, tray[order.Slots[static_cast<size_t>(depth)]]);
    out.Placements += 1;
    Descend(board, tray, order, depth + 1, plan, value + s, out);
    // The journal goes back first, while the placed stack's cell is still in use; the score has no
    // journal record, so its saved copy is put back by hand.
    board.UndoTo(mark);
    board.CurrentScore = score;
    board.Unplace(c);
}

void PlanSearch::Descend(BotBoard& board, const BotTray& tray, const PlanOrder& order, int depth,
                         BotPlan& plan, int32_t value, PlanResult& out) {
    if (depth == order.Steps) {
        out.Consider(board.FreeCount(), value, plan);
        return;
    }
    std::vector<CellIndex>& free = listCell_[static_cast<size_t>(depth)];
    // Listed afresh at each depth, since the placements above may have filled or emptied cells.
    // With no free cell the loop does not run and the unfinished plan is never considered.
    board.GetCellFree(free);
    for (size_t i = 0; i < free.size(); ++i)
        Step(board, tray, order, depth, free[i], plan, value, out);
}

}  // namespace hexolo
