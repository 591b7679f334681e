/*
 * Turns the board's state into weight tables and draws random stacks from them. Both forms of
 * MakeTables end in the one that takes a tally, so live cells and a ready tally go through the
 * same arithmetic. DrawStack reads the finished tables without changing them.
 */
#include "play/tray/TrayGenerator.h"

#include <algorithm>
#include <numeric>

#include "board/CellLane.h"
#include "engine/platform/Random.h"

namespace hexolo {

int32_t TrayGenerator::ColourLimit(int32_t CountMove, int32_t CountLoseStreak) {
    // 30 moves with no lose streak give 30 / 6 = 5, capped to 4, so the limit is 8; a streak of 6
    // gives 30 / 12 = 2 and a limit of 6.
    const int32_t q = CountMove / (std::min(CountLoseStreak, 6) + 6);
    return 4 + std::min(q, 4);
}

void TrayGenerator::BoardTally::Add(size_t runs, const DataHexa* top) {
    if (top != nullptr) TopWeight.at(static_cast<size_t>(top->ColorId)) += top->CountColor;
    if (runs <= 3) ++E[runs];
}

TrayGenerator::Tables TrayGenerator::MakeTables(const CellGrid& board, int32_t CountMove,
                                                int32_t CountLoseStreak, int32_t MinCountColor,
                                                int32_t materialCount) {
    BoardTally tally;
    for (const auto& row : board)
        for (const CellLane* cell : row)
            if (cell != nullptr) tally.Add(cell->DataCell.size(), cell->GetDataHexaTop());
    return MakeTables(tally, CountMove, CountLoseStreak, MinCountColor, materialCount);
}

TrayGenerator::Tables TrayGenerator::MakeTables(const BoardTally& board, int32_t CountMove,
                                                int32_t CountLoseStreak, int32_t MinCountColor,
                                                int32_t materialCount) {
    Tables t;
    t.ColourLimit = ColourLimit(CountMove, CountLoseStreak);
    for (int32_t i = 0; i < ColourTableSize; ++i) {
        // A colour past either limit gets no base weight, yet still counts while it tops a board
        // stack.
        t.W[i] = ((i < t.ColourLimit && i < MinCountColor) ? 1 : 0) + board.TopWeight[i];
        t.T += t.W[i];
    }
    const std::array<int32_t, 4>& E = board.E;
    // With more empty cells than cells of one to three runs, the weight of two-run stacks rises
    // from 70 to 90, and that of lengths 2 and 3 from 30 to 40.
    if (E[1] + E[2] + E[3] < E[0]) {
        t.RunCount[1] += 20;
        t.RunLength[1] += 10;
        t.RunLength[2] += 10;
    }
    // Must follow the loop, which sums T from the single weights. Weights 1, 1, 3 become 1, 2, 5,
    // so draws 2 to 4 pick colour 2.
    std::partial_sum(t.W.begin(), t.W.end(), t.W.begin());
    t.LowerColourCount = std::min({materialCount, t.ColourLimit, MinCountColor});
    return t;
}

template <std::size_t N>
int32_t TrayGenerator::Pick(const std::array<int32_t, N>& weights, int32_t draw) {
    int32_t sum = 0;
    for (size_t i = 0; i + 1 < N; ++i) {
        sum += weights[i];
        if (draw < sum) return static_cast<int32_t>(i);
    }
    return static_cast<int32_t>(N - 1);
}

std::vector<DataHexa> TrayGenerator::DrawStack(const Tables& t, Random& rng) {
    const auto sum = [](const auto& a) { return std::accumulate(a.begin(), a.end(), 0); };
    int32_t n = 1 + Pick(t.RunCount, rng.Range(0, sum(t.RunCount)));
    std::vector<DataHexa> stack;
    int32_t c = 0;
    while (c < n) {
        const int32_t d = rng.Range(0, t.T);
        int32_t colour = 0;
        if (c == n - 1) {
            // The smallest j with d < W[j]; with no weight at all, colour 0.
            const auto it = std::upper_bound(t.W.begin(), t.W.end(), d);
            if (it != t.W.end()) colour = static_cast<int32_t>(it - t.W.begin());
        } else {
            colour = rng.Range(0, t.LowerColourCount);
        }
        const int32_t length = 1 + Pick(t.RunLength, rng.Range(0, sum(t.RunLength)));
        // Each pass raises c or lowers n, so the loop ends. If the repeat was the top run, n drops
        // to c and the stack is finished without it; c is above 0 here, so at least one run
        // remains.
        if (c > 0 && colour == stack[static_cast<size_t>(c - 1)].ColorId) {
            --n;  // discarded: position c is drawn again, and may now be the top
            continue;
        }
        stack.emplace_back(colour, length);
        ++c;
    }
    return stack;
}

}  // namespace hexolo
