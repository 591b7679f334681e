/*
 * Finds the best plans by trying each order of the tray on each free cell, with a full copy of the
 * board per placement, so nothing ever has to be undone. FindMoveBot converts the bot's board
 * once, and Depth recurses through the steps of an order, reporting each finished plan to
 * PlanResult. PlaceOn plays a placement: Resolve merges and clears until the board is at rest,
 * then locks open by score. Place runs the same rules for a single stack and writes the outcome
 * back to the bot's board.
 */
#include "bot/reference/ReferencePlanner.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "board/Neighbours.h"

namespace hexolo::ReferencePlanner {

namespace {

// A top run of this many pieces or more is cleared.
constexpr int kClear = 10;
// Limits the Search calls for one choice of receiver, nested calls included: the 100th call and
// those after it return 0 at once.
constexpr int kBudget = 100;
// Bounds the queue entries taken in one Resolve, so that merging comes to an end.
constexpr int kGuard = 20000;

struct Cell {
    bool Exists = false;
    TypeLane State = TypeLane::DEFAULT;
    int Ice = 0;
    int Wood = 0;
    int Lock = 0;
    // Bottom to top: the last run is the one that merges and clears.
    std::vector<DataHexa> Runs;
};

// The whole board by grid slot (row * SizeX + column), holes included.
struct Board {
    int SizeX = 0;
    int SizeY = 0;
    std::vector<Cell> Slots;
    int Score = 0;
    int Ice = 0;
    int Wood = 0;
    int Algorithm = 0;
    std::vector<int> Locks;

    Cell& At(int slot) { return Slots[static_cast<size_t>(slot)]; }
    const Cell& At(int slot) const { return Slots[static_cast<size_t>(slot)]; }
};

Board FromBot(const BotBoard& bot) {
    Board b;
    b.SizeX = bot.Shape().SizeX();
    b.SizeY = bot.Shape().SizeY();
    b.Slots.resize(static_cast<size_t>(b.SizeX * b.SizeY));
    for (size_t i = 0; i < bot.CellCount(); ++i) {
        const DataCellBot& d = bot.At(static_cast<CellIndex>(i));
        // x is the row and y the column: on a board 7 wide, row 2, column 3 is slot 17.
        Cell& c = b.At(d.x * b.SizeX + d.y);
        c.Exists = true;
        c.State = d.TypeLane;
        c.Ice = d.CountIce;
        c.Wood = d.CountWood;
        c.Lock = d.CountLock;
        c.Runs.assign(d.Runs().begin(), d.Runs().end());
    }
    b.Score = bot.CurrentScore;
    b.Ice = bot.CountIce;
    b.Wood = bot.CountWood;
    b.Algorithm = bot.AlgorithmType;
    for (const CellIndex lock : bot.ListCellLock)
        b.Locks.push_back(bot.At(lock).x * b.SizeX + bot.At(lock).y);
    return b;
}

// The algorithm and the list of locks are not written back, as a placement changes neither. Holes
// are passed over because the loop runs over the bot's own cells.
void ToBot(const Board& b, BotBoard& bot) {
    for (size_t i = 0; i < bot.CellCount(); ++i) {
        DataCellBot& d = bot.EditCell(static_cast<CellIndex>(i));
        const Cell& c = b.At(d.x * b.SizeX + d.y);
        d.TypeLane = c.State;
        d.CountIce = c.Ice;
        d.CountWood = c.Wood;
        d.CountLock = c.Lock;
        d.SetData(c.Runs);
    }
    bot.CurrentScore = b.Score;
    bot.CountIce = b.Ice;
    bot.CountWood = b.Wood;
}

std::vector<int> Neighbours(const Board& b, int slot) {
    std::vector<int> out;
    const int r = slot / b.SizeX;
    const int c = slot % b.SizeX;
    // The offsets depend on the column. Their order carries over into Group and from there into
    // how ties between receivers fall, so it affects the result.
    for (const auto& [dr, dc] : NeighbourOffsetsFor(c)) {
        const int nr = r + dr;
        const int nc = c + dc;
        if (nr < 0 || nr >= b.SizeY || nc < 0 || nc >= b.SizeX) continue;
        if (b.At(nr * b.SizeX + nc).Exists) out.push_back(nr * b.SizeX + nc);
    }
    return out;
}

// Only the neighbour n is tested for ice, wood and a lock; a is taken as it stands. Swapping the
// arguments can therefore change the answer.
bool Similar(const Board& b, int a, int n) {
    const Cell& x = b.At(a);
    const Cell& y = b.At(n);
    if (y.Wood != 0 || y.Ice != 0 || y.Lock != 0) return false;
    if (x.Runs.empty() || y.Runs.empty()) return false;
    return x.Runs.back().ColorId == y.Runs.back().ColorId;
}

// Holds the direct neighbours of c that match it, not a whole connected patch. c must stay last,
// because Receiver reads it from the back and Merge relies on it for the bridge.
std::vector<int> Group(const Board& b, int c) {
    std::vector<int> g;
    for (int n : Neighbours(b, c))
        if (Similar(b, c, n)) g.push_back(n);
    g.push_back(c);
    return g;
}

// Joins the top run of from to the top run of to: 3 onto 4 leaves 7, and from shows its next run.
// The colours are not compared, so the caller must pass matching tops, and from must not be empty.
void MoveTop(Board& b, int to, int from) {
    Cell& t = b.At(to);
    Cell& f = b.At(from);
    if (!t.Runs.empty() && !f.Runs.empty()) t.Runs.back().CountColor += f.Runs.back().CountColor;
    f.Runs.pop_back();
}

struct SearchState {
    int Calls = 0;
    // Starts below any real value, so the first candidate is recorded whatever it scores.
    int Best = -1;
    std::vector<int> Found;
};

// Each candidate's look-ahead runs on a copy of the board.
int Search(const Board& b, const std::vector<int>& list, int depth, SearchState& s) {
    s.Calls += 1;
    if (s.Calls >= kBudget || list.size() < 2) return 0;
    int v = 0;
    for (size_t t = 0; t < list.size(); ++t) {
        Board copy = b;
        const int r = list[t];
        for (size_t i = 0; i < list.size(); ++i)
            if (i != t) MoveTop(copy, r, list[i]);
        // A merge is worth one per stack moved, plus one if it clears: tops of 4, 3 and 2 make 9
        // and count 2, while 4, 4 and 2 make 10 and count 3.
        v = static_cast<int>(list.size()) - 1;
        if (copy.At(r).Runs.back().CountColor >= kClear) {
            copy.At(r).Runs.pop_back();
            v = static_cast<int>(list.size());
        }
        for (int member : list) {
            // A member emptied by the merge matches nothing, so its group is just itself and adds
            // no look-ahead.
            const std::vector<int> g = Group(copy, member);
            const int value = g.size() < 2 ? v : v + Search(copy, g, depth + 1, s);
            // Nested calls only supply values and use up the shared budget; the receivers recorded
            // in s are candidates of the outermost group.
            if (depth != 0) continue;
            if (value > s.Best) {
                s.Best = value;
                s.Found = {r};
            } else if (value == s.Best &&
                       std::find(s.Found.begin(), s.Found.end(), r) == s.Found.end()) {
                s.Found.push_back(r);
            }
        }
    }
    // This is the merge value of the last candidate tried, without its look-ahead; the best value
    // is kept in s.
    return v;
}

int Receiver(const Board& b, const std::vector<int>& group, int& value) {
    const int c = group.back();
    const auto runs = [&](int slot) { return b.At(slot).Runs.size(); };
    value = 0;
    // This rule takes the member with the fewest runs. The comparison is strict, so c keeps a tie,
    // and value stays 0.
    if (b.Algorithm != 0) {
        int best = c;
        for (size_t i = 0; i + 1 < group.size(); ++i)
            if (runs(group[i]) < runs(best)) best = group[i];
        return best;
    }
    SearchState s;
    value = Search(b, group, 0, s);
    if (s.Found.empty()) return c;
    // Among equally good receivers c is preferred, then the one found first, but a candidate with
    // strictly fewer runs beats either.
    int best = std::find(s.Found.begin(), s.Found.end(), c) != s.Found.end() ? c : s.Found[0];
    for (int e : s.Found)
        if (runs(e) < runs(best)) best = e;
    return best;
}

bool Touch(const Board& b, int a, int c) {
    const std::vector<int> n = Neighbours(b, a);
    return std::find(n.begin(), n.end(), c) != n.end();
}

// When r is a neighbour of c, some members may not touch r and have to travel through a bridge.
// The bridge is the last member touching r, which is then c itself, as c ends the group.
void Merge(Board& b, const std::vector<int>& group, int r) {
    std::vector<int> far;
    int bridge = -1;
    for (int m : group)
        if (m != r && !Touch(b, m, r)) far.push_back(m);
    for (int m : group)
        if (m != r && std::find(far.begin(), far.end(), m) == far.end()) bridge = m;
    if (far.empty() || bridge < 0) {
        for (int m : group)
            if (m != r) MoveTop(b, r, m);
        return;
    }
    // The far runs must reach the bridge before its top run moves on: far 2, bridge 3 and r 4 give
    // 5 on the bridge, then 9 on r. Other members touching r keep their runs here, and Resolve
    // queues them again.
    for (int f : far) MoveTop(b, bridge, f);
    MoveTop(b, r, bridge);
}

// One resolution of the queue; the search values plus the ice and wood hit.
int Resolve(Board& b, std::deque<int> queue) {
    int result = 0;
    int taken = 0;
    for (;;) {
        while (!queue.empty()) {
            if (taken > kGuard) {
                queue.clear();
                break;
            }
            ++taken;
            const int c = queue.front();
            queue.pop_front();
            // A cell can be queued more than once and be emptied before its turn comes.
            if (b.At(c).Runs.empty()) continue;
            const std::vector<int> group = Group(b, c);
            if (group.size() < 2) continue;
            int value = 0;
            const int r = Receiver(b, group, value);
            result += value;
            Merge(b, group, r);
            if (!b.At(c).Runs.empty()) queue.push_back(c);
            for (int m : group)
                if (!b.At(m).Runs.empty()) queue.push_back(m);
        }
        // Clearing waits until no merge is left, so a run can grow past 10 first; a run of 12
        // scores 12. The run uncovered is queued, which brings on another round of merging and
        // another scan.
        for (int slot = 0; slot < static_cast<int>(b.Slots.size()); ++slot) {
            Cell& cell = b.At(slot);
            if (!cell.Exists || cell.Runs.empty() || cell.Runs.back().CountColor < kClear) continue;
            b.Score += cell.Runs.back().CountColor;
            cell.Runs.pop_back();
            if (!cell.Runs.empty()) queue.push_back(slot);
            if (b.Ice > 0) {
                for (int n : Neighbours(b, slot)) {
                    Cell& ice = b.At(n);
                    if (ice.State != TypeLane::ICE) continue;
                    ++result;
                    // Each clear beside an ice cell takes one layer. When the last one goes, the
                    // cell becomes ordinary, and any runs on it are queued because they can now
                    // merge.
                    if (ice.Ice > 0 && --ice.Ice == 0) {
                        ice.State = TypeLane::DEFAULT;
                        ice.Lock = 0;
                        --b.Ice;
                    }
                    if (ice.Ice == 0 && !ice.Runs.empty()) queue.push_back(n);
                }
            }
            if (b.Wood > 0) {
                for (int n : Neighbours(b, slot)) {
                    Cell& wood = b.At(n);
                    if (wood.State != TypeLane::WOOD) continue;
                    ++result;
                    // Wood wears down in the same way, but an opened cell is not queued.
                    if (wood.Wood > 0 && --wood.Wood == 0) {
                        wood.State = TypeLane::DEFAULT;
                        wood.Lock = 0;
                        --b.Wood;
                    }
                }
            }
        }
        if (queue.empty()) return result;
    }
}

int PlaceOn(Board& b, int slot, const DataCellBot& stack) {
    Cell& cell = b.At(slot);
    cell.Runs.insert(cell.Runs.end(), stack.Runs().begin(), stack.Runs().end());
    int value = Resolve(b, {slot});
    // Checked after the resolution, so the points of this very placement count: at a score of 96,
    // clearing 10 gives 106 and opens a lock set at 100. Each opening adds 1 to the value.
    for (int lock : b.Locks) {
        Cell& l = b.At(lock);
        if (l.State != TypeLane::LOCK || l.Lock > b.Score) continue;
        l.State = TypeLane::DEFAULT;
        l.Lock = 0;
        ++value;
    }
    return value;
}

std::vector<int> FreeSlots(const Board& b) {
    std::vector<int> out;
    for (int slot = 0; slot < static_cast<int>(b.Slots.size()); ++slot) {
        const Cell& c = b.At(slot);
        if (c.Exists && c.State == TypeLane::DEFAULT && c.Runs.empty()) out.push_back(slot);
    }
    return out;
}

void Depth(const Board& b, const BotTray& tray, const PlanOrder& order, int depth, BotPlan plan,
           int value, const BotShape& shape, PlanResult& out) {
    const std::vector<int> free = FreeSlots(b);
    // Only a complete plan is reported. If the board fills up before the last step, the loop below
    // has no cell to try and the branch ends without a plan.
    if (depth == order.Steps) {
        out.Consider(static_cast<int32_t>(free.size()), value, plan);
        return;
    }
    // The free cells are listed anew at each step, so cells emptied by earlier steps can be used.
    // With 10 free cells and no merges, an order of two steps makes 10 + 90 = 100 placements.
    for (int slot : free) {
        Board next = b;
        const int s = PlaceOn(next, slot, tray[order.Slots[static_cast<size_t>(depth)]]);
        out.Placements += 1;
        plan.Cells[static_cast<size_t>(depth)] =
            static_cast<CellIndex>(shape.IndexAt(slot / b.SizeX, slot % b.SizeX));
        Depth(next, tray, order, depth + 1, plan, value + s, shape, out);
    }
}

}  // namespace

PlanResult FindMoveBot(const BotBoard& board, const BotTray& tray) {
    PlanResult out;
    const Board b = FromBot(board);
    // Each order starts from the same unchanged b, and out gathers the plans of them all.
    for (const PlanOrder& order : PlanSearch::Orders(tray)) {
        BotPlan plan;
        plan.CaseId = order.CaseId;
        plan.Steps = order.Steps;
        plan.Slots = order.Slots;
        Depth(b, tray, order, 0, plan, 0, board.Shape(), out);
    }
    return out;
}

// The row and column must lie on the grid, as the slot is computed from them without a check.
int32_t Place(BotBoard& board, int32_t row, int32_t column, const DataCellBot& stack) {
    Board b = FromBot(board);
    const int32_t value = PlaceOn(b, row * b.SizeX + column, stack);
    ToBot(b, board);
    return value;
}

}  // namespace hexolo::ReferencePlanner
