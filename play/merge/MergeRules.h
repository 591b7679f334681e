#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "board/DataHexa.h"

namespace hexolo {

// Up to seven cells: a cell and its six neighbours, the largest merge group there is.
template <class Cell>
struct CellGroup {
    static constexpr size_t Capacity = 7;
    std::array<Cell, Capacity> Members{};
    uint8_t Size = 0;

    void Add(Cell c) { Members[Size++] = c; }
    void Clear() { Size = 0; }
    bool Empty() const { return Size == 0; }
    bool Contains(Cell c) const {
        for (uint8_t i = 0; i < Size; ++i)
            if (Members[i] == c) return true;
        return false;
    }
    Cell operator[](size_t i) const { return Members[i]; }
    Cell Front() const { return Members[0]; }
    Cell Back() const { return Members[Size - 1]; }
    const Cell* begin() const { return Members.data(); }
    const Cell* end() const { return Members.data() + Size; }
};

// The merge and clear rules, written once for every board they run on: the live board of cells
// (tiles fly, pencils launch, covers crack), the drop preview on the same cells (every step
// recorded for its undo) and the automatic player's flat board (a simulated placement undone by
// its journal, or a real move of a batch game). The board is a static interface, so the inner
// loops of the bot's search compile to direct calls. A board offers:
//
//   using Cell;                                a small value naming one cell
//   bool HasRuns(Cell), int32_t RunCount(Cell), DataHexa Top(Cell)   (Top only with runs)
//   bool Blocked(Cell)                         an obstacle counter above 0: never joins a merge
//   bool IsIce(Cell), bool IsWood(Cell), int32_t IceCount(Cell)
//   ForEachNeighbour(Cell, f(Cell))            the existing neighbours, in neighbour order
//   bool Adjacent(Cell, Cell)
//   bool ForEachCell(f(Cell) -> bool)          rows then columns; f answers true to stop
//   bool MayHoldClear()                        false only when no top can have reached 10
//   int32_t ReceiverRule()                     algorithm_type in force (0: by search)
//   bool LevelHasIce(), bool LevelHasWood()    closed ice or wood is left on the level
//   int32_t QueueGuard()                       cells one resolution may take, 0 for no limit
//   -- the search's look-ahead, which it undoes itself:
//   void MoveTop(Cell to, Cell from)           from's top run joins to's top run
//   void UnmoveTop(Cell to, Cell from, DataHexa run)
//   void PopTop(Cell), void PushTop(Cell, DataHexa)
//   -- the resolution's own steps:
//   void MergeOnto(Cell to, Cell from)         a merge (live: tiles fly; else recorded)
//   void ClearTop(Cell)                        a clear of ten or more (live: scored, a pencil)
//   bool StopAfterClear()                      a preview ends once the target is reached
//   void CrackIce(Cell), void CrackWood(Cell)  one step off a cover next to a clear
//
// A queue offers empty, front, pop_front, push_back and clear.
template <class Board>
class MergeRules {
  public:
    using Cell = typename Board::Cell;
    using Group = CellGroup<Cell>;

    static constexpr int32_t ClearCount = 10;
    // Calls of the receiving-cell search per group; the 100th and later ones do nothing.
    static constexpr int32_t SearchBudget = 100;

    explicit MergeRules(Board& board) : board_(board) {}

    // Resolves the queued cells: each cell's group of same-coloured tops is gathered onto the
    // receiving cell the rule picks, then every top of ten or more is cleared (cracking the ice
    // and wood beside it), and again while clears have queued cells. The sum of the search
    // values of the groups resolved (0 under the rule by runs); 1 when a preview stops early.
    template <class Queue>
    int32_t Resolve(Queue& queue) {
        const int32_t guard = board_.QueueGuard();
        int32_t taken = 0;
        int32_t result = 0;
        for (;;) {
            while (!queue.empty()) {
                if (guard > 0) {
                    if (taken > guard) {
                        queue.clear();
                        break;
                    }
                    ++taken;
                }
                const Cell c = queue.front();
                queue.pop_front();
                if (!board_.HasRuns(c)) continue;
                const Group group = GroupOf(c);
                if (group.Size < 2) continue;
                int32_t value = 0;
                const Cell r = ChooseReceiver(group, value);
                result += value;
                MergeGroup(group, r);
                Enqueue(queue, c, group);
            }
            if (ClearPass(queue)) return 1;
            if (queue.empty()) return result;
        }
    }

    // Whether `b` would merge with `a`: b is free of obstacles, both hold runs and their tops
    // share a colour. a's own state is not asked.
    bool Similar(Cell a, Cell b) const {
        if (board_.Blocked(b) || !board_.HasRuns(a) || !board_.HasRuns(b)) return false;
        return board_.Top(a).ColorId == board_.Top(b).ColorId;
    }

    // The similar neighbours of c, in neighbour order, then c itself.
    Group GroupOf(Cell c) const {
        Group g;
        board_.ForEachNeighbour(c, [&](Cell n) {
            if (Similar(c, n)) g.Add(n);
        });
        g.Add(c);
        return g;
    }

    // The receiving-cell search: what choosing each member as the receiver sets off (its merges,
    // a clear, and the best follow-up group of one member), leaving the best candidates of the
    // top call in CellFound. Returns the group's own value.
    int32_t FindCell(const Group& list, int32_t depth) {
        CountStack += 1;
        if (CountStack >= SearchBudget || list.Size < 2) return 0;
        const auto size = static_cast<int32_t>(list.Size);
        int32_t v = 0;
        for (uint8_t t = 0; t < list.Size; ++t) {
            const Cell r = list[t];
            std::array<DataHexa, Group::Capacity> moved{};
            for (uint8_t i = 0; i < list.Size; ++i) {
                if (i == t) continue;
                moved[i] = board_.Top(list[i]);
                board_.MoveTop(r, list[i]);
            }
            v = size - 1;
            const DataHexa top = board_.Top(r);
            const bool cleared = top.CountColor >= ClearCount;
            if (cleared) {
                board_.PopTop(r);
                v = size;
            }
            for (const Cell member : list) {
                const Group g = GroupOf(member);
                const int32_t b = g.Size < 2 ? v : v + FindCell(g, depth + 1);
                if (depth != 0) continue;
                if (b > MaxValueCell) {
                    MaxValueCell = b;
                    CellFound.Clear();
                    CellFound.Add(r);
                } else if (b == MaxValueCell && !CellFound.Contains(r)) {
                    CellFound.Add(r);
                }
            }
            if (cleared) board_.PushTop(r, top);
            for (int i = list.Size - 1; i >= 0; --i)
                if (i != t)
                    board_.UnmoveTop(r, list[static_cast<size_t>(i)],
                                     moved[static_cast<size_t>(i)]);
        }
        return v;
    }

    // The search's state for the group being resolved.
    Group CellFound;
    int32_t MaxValueCell = -1;
    int32_t CountStack = 0;

  private:
    // By runs (algorithm_type other than 0): the member with the fewest runs, the dequeued
    // cell winning ties. By search: the best candidate, the dequeued cell first if it is one,
    // then fewest runs.
    Cell ChooseReceiver(const Group& group, int32_t& value) {
        const Cell c = group.Back();
        value = 0;
        if (board_.ReceiverRule() != 0) {
            Cell best = c;
            for (uint8_t i = 0; i + 1 < group.Size; ++i)
                if (board_.RunCount(group[i]) < board_.RunCount(best)) best = group[i];
            return best;
        }
        CellFound.Clear();
        CountStack = 0;
        MaxValueCell = -1;
        value = FindCell(group, 0);
        if (CellFound.Empty()) return c;
        Cell best = CellFound.Contains(c) ? c : CellFound.Front();
        for (const Cell e : CellFound)
            if (board_.RunCount(e) < board_.RunCount(best)) best = e;
        return best;
    }

    // Members that do not touch the receiver go through the bridge (the last member that does
    // touch it, the dequeued cell), which touches them all; the other members keep their tops
    // and merge when their own turn comes.
    void MergeGroup(const Group& group, Cell r) {
        Group far;
        for (const Cell m : group)
            if (m != r && !board_.Adjacent(m, r)) far.Add(m);
        bool hasBridge = false;
        Cell bridge{};
        for (const Cell m : group) {
            if (m == r || far.Contains(m)) continue;
            bridge = m;
            hasBridge = true;
        }
        if (far.Empty() || !hasBridge) {
            for (const Cell m : group)
                if (m != r) board_.MergeOnto(r, m);
            return;
        }
        for (const Cell f : far) board_.MergeOnto(bridge, f);
        board_.MergeOnto(r, bridge);
    }

    template <class Queue>
    void Enqueue(Queue& queue, Cell c, const Group& group) {
        if (board_.HasRuns(c)) queue.push_back(c);
        for (const Cell m : group)
            if (board_.HasRuns(m)) queue.push_back(m);
    }

    // Clears every top of ten or more, in board order. True when a preview must stop.
    template <class Queue>
    bool ClearPass(Queue& queue) {
        if (!board_.MayHoldClear()) return false;
        return board_.ForEachCell([&](Cell cell) {
            if (!board_.HasRuns(cell) || board_.Top(cell).CountColor < ClearCount) return false;
            board_.ClearTop(cell);
            if (board_.StopAfterClear()) return true;
            if (board_.HasRuns(cell)) queue.push_back(cell);
            CrackNeighbours(cell, queue);
            return false;
        });
    }

    template <class Queue>
    void CrackNeighbours(Cell cell, Queue& queue) {
        if (board_.LevelHasIce()) {
            board_.ForEachNeighbour(cell, [&](Cell n) {
                if (!board_.IsIce(n)) return;
                board_.CrackIce(n);
                if (board_.IceCount(n) == 0 && board_.HasRuns(n)) queue.push_back(n);
            });
        }
        if (board_.LevelHasWood()) {
            board_.ForEachNeighbour(cell, [&](Cell n) {
                if (board_.IsWood(n)) board_.CrackWood(n);
            });
        }
    }

    Board& board_;
};

}  // namespace hexolo
