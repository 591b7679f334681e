/*
 * Draws the random parts of a level straight onto the cells of a grid that is already laid out.
 * The caller passes one running count of free cells, `space`, through the steps: watch and lock
 * draws lower it, and AddStacks derives its number of draws from what is left. Lock draws pass
 * over watch cells and stack draws pass over both, so watch cells have to come first and stacks
 * last. Each pick is paired with its GetOpposite cell where there is one, which gives the board
 * its symmetry.
 */
#include "tools/levels/LevelGenerator.h"

#include <algorithm>
#include <string>

#include "board/CellLane.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "look/TilePalette.h"
#include "play/GameController.h"
#include "tools/levels/RandomStack.h"

namespace hexolo {

// Follows the palette's size: ColourCount caps at it, and the record check refuses run colours at
// or above it.
const int32_t LevelGenerator::MaxColours = static_cast<int32_t>(TilePalette::Hex.size());

namespace {

bool Contains(const std::vector<CellLane*>& list, const CellLane* cell) {
    return std::find(list.begin(), list.end(), cell) != list.end();
}

bool IsWatch(const CellLane& cell) {
    return cell.TypeLane == TypeLane::WATCH;
}

}  // namespace

LevelGenerator::LevelGenerator(GameController& game, CellGrid& grid, int32_t sizeX, int32_t sizeY,
                               Random& rng)
    : game_(game), grid_(grid), sizeX_(sizeX), sizeY_(sizeY), rng_(rng) {}

// Range leaves out its upper end, so k is 0 to 5: 30 slots with k = 5 give a target of 300 + 125 =
// 425 and a reserve of 20.
LevelGenerator::Target LevelGenerator::ChooseTarget(int32_t slots, Random& rng) {
    const int32_t k = rng.Range(0, 6);
    if (slots == 25) return {200 + 25 * k, 16};
    if (slots == 30) return {300 + 25 * k, 20};
    return {400 + 25 * k, 24};
}

int32_t LevelGenerator::ColourCount(int32_t space) {
    const int32_t wanted = space < 26 ? 8 : space < 31 ? 9 : 10;
    // Colour 9 has no tile look: a level that used it could not be loaded.
    return std::min(wanted, MaxColours);
}

// A 5 x 6 board gets 1 or 2 draws. Below a sum of 10 the result can be negative, which
// AddWatchCells takes as no draws.
int32_t LevelGenerator::WatchDraws(int32_t sizeX, int32_t sizeY, Random& rng) {
    return sizeX + sizeY + rng.Range(0, 2) - 10;
}

LevelGenerator::StackShape LevelGenerator::ChooseStackShape(Random& rng) {
    StackShape shape;
    shape.CountFloor = rng.Range(2, 5);
    shape.CountPerFloor = rng.Range(1, 4);
    // With 4 runs, t = 0 gives 2 or 3 colours and t = 1 gives 3; with 2 runs both give 2, so there
    // are at least two colours.
    const int32_t t = rng.Range(0, 2);
    // The range [t + 2, CountFloor) is empty for short stacks; then the smaller of its ends
    // serves, which still lets neighbouring runs differ.
    shape.CountColorFloor = t + 2 < shape.CountFloor ? rng.Range(t + 2, shape.CountFloor)
                                                     : std::min(t + 2, shape.CountFloor);
    return shape;
}

// Null both outside the grid and for a slot without a cell, so callers need only one test.
CellLane* LevelGenerator::At(int32_t row, int32_t col) const {
    if (row < 0 || row >= static_cast<int32_t>(grid_.size())) return nullptr;
    const auto& line = grid_[static_cast<size_t>(row)];
    if (col < 0 || col >= static_cast<int32_t>(line.size())) return nullptr;
    return line[static_cast<size_t>(col)];
}

CellLane* LevelGenerator::GetOpposite(const CellLane& cell) const {
    if (sizeX_ == 5) {
        if (cell.y != 2) return At(cell.x, 4 - cell.y);
        // Searching up from the last row makes this pairing one-sided: with rows 0 to 5 filled,
        // rows 0 to 4 all pair with row 5, while row 5 pairs with row 4.
        for (int32_t row = sizeY_ - 1; row >= 0; --row) {
            CellLane* other = At(row, 2);
            if (other != nullptr && other != &cell) return other;
        }
        return nullptr;
    }
    // A half turn of the board: with 6 columns and 5 rows, row 1 column 2 pairs with row 3 column
    // 3. The centre of a board with both sizes odd pairs with itself.
    return At(sizeY_ - 1 - cell.x, sizeX_ - 1 - cell.y);
}

std::vector<CellLane*> LevelGenerator::CellsWhere(
    const std::function<bool(const CellLane&)>& keep) const {
    std::vector<CellLane*> cells;
    for (const auto& row : grid_)
        for (CellLane* cell : row)
            if (cell != nullptr && keep(*cell)) cells.push_back(cell);
    return cells;
}

// Null for an empty list, which callers take as the signal to stop drawing.
CellLane* LevelGenerator::Pick(const std::vector<CellLane*>& candidates) {
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<size_t>(rng_.Range(0, static_cast<int>(candidates.size())))];
}

void LevelGenerator::AddWatchCells(int32_t draws, int32_t& space) {
    // Taken once and not filtered afterwards, so a watch cell can be drawn again, and each draw
    // still counts against `space`.
    const std::vector<CellLane*> cells = CellsWhere([](const CellLane&) { return true; });
    for (; draws > 0; --draws) {
        CellLane* cell = Pick(cells);
        if (cell == nullptr) return;
        cell->SetWatch();
        space -= 1;
        if (CellLane* mirror = GetOpposite(*cell)) {
            mirror->SetWatch();
            space -= 1;
        }
    }
}

void LevelGenerator::AddLockCells(int32_t reserve, int32_t& space) {
    std::vector<CellLane*> list;
    // One toss decides between scattered and line locks; LineLocks tosses again for column or row.
    // Both get `space` by value, and it is lowered once, below, by the length of the list.
    if (rng_.Range(0, 2) == 1)
        ScatteredLocks(reserve, space, list);
    else
        LineLocks(reserve, space, list);
    space -= static_cast<int32_t>(list.size());
}

void LevelGenerator::ScatteredLocks(int32_t reserve, int32_t space, std::vector<CellLane*>& list) {
    // Half the cells above the reserve, since each draw usually locks a pair: 25 free with reserve
    // 16 gives 4 draws. At least one draw is made even when the reserve is already used up.
    const int32_t n = std::max(1, (space - reserve) / 2);
    int32_t lock = 0;
    for (int32_t i = 0; i < n; ++i) {
        // A cell locked before may come up again: it is listed and locked once more.
        CellLane* cell = Pick(CellsWhere([](const CellLane& c) { return !IsWatch(c); }));
        if (cell == nullptr) return;
        list.push_back(cell);
        lock += ScatteredLockStep;
        cell->SetLock(lock, "");
        CellLane* mirror = GetOpposite(*cell);
        // Also catches a cell that is its own mirror, because the cell was listed just above.
        if (mirror == nullptr || Contains(list, mirror)) continue;
        list.push_back(mirror);
        lock += ScatteredLockStep;
        mirror->SetLock(lock, "");
    }
}

void LevelGenerator::LineLocks(int32_t reserve, int32_t space, std::vector<CellLane*>& list) {
    const bool column = rng_.Range(0, 2) == 1;
    const int32_t line = column ? rng_.Range(0, sizeX_) : rng_.Range(0, sizeY_);
    list = CellsWhere(
        [&](const CellLane& c) { return !IsWatch(c) && (column ? c.y == line : c.x == line); });
    // The line alone already eats into the reserve, so no mirrors are added. With 20 free, reserve
    // 16 and 5 cells in the line, 15 are left and the locks run 50, 100 up to 250.
    if (space - static_cast<int32_t>(list.size()) < reserve) {
        int32_t lock = 0;
        for (CellLane* cell : list) cell->SetLock(lock += ScatteredLockStep, "");
        return;
    }
    int32_t lock = LineLockStep;
    // Fixed before the loop because mirrors are appended to the same list; they must not be
    // visited in turn. The index also stays valid when push_back reallocates.
    const size_t listed = list.size();
    for (size_t i = 0; i < listed; ++i) {
        CellLane* cell = list[i];
        // The step is added before use, so the first lock is 50, then 75, 100 and so on, mirrors
        // included.
        cell->SetLock(lock += LineLockStep, "");
        CellLane* mirror = GetOpposite(*cell);
        if (mirror == nullptr || Contains(list, mirror)) continue;
        list.push_back(mirror);
        mirror->SetLock(lock += LineLockStep, "");
    }
}

void LevelGenerator::AddStacks(int32_t space, int32_t reserve, int32_t colours) {
    // With 20 free and reserve 16, o is 12 and r is 6, so up to 12 cells get stacks, counting
    // mirrors.
    const int32_t o = space - reserve / 2;
    if (o < 2) return;  // no stacks on this level
    const int32_t r = o / 2;
    const StackShape shape = ChooseStackShape(rng_);
    std::vector<CellLane*> given;
    for (int32_t i = 0; i < r; ++i) {
        // Filtered anew each round, because the stacks just given take cells out of the choice.
        CellLane* cell = Pick(CellsWhere([](const CellLane& c) {
            return c.TypeLane != TypeLane::WATCH && c.TypeLane != TypeLane::LOCK &&
                   c.DataCell.empty();
        }));
        if (cell == nullptr) return;
        GiveStack(*cell, shape, colours);
        given.push_back(cell);
        // The mirror gets one whatever it held: a watch or lock mirror becomes ordinary.
        CellLane* mirror = GetOpposite(*cell);
        if (mirror == nullptr || Contains(given, mirror)) continue;
        GiveStack(*mirror, shape, colours);
        given.push_back(mirror);
    }
}

// Cells without tiles never clash, so a stack is compared only with neighbours that already have
// one.
bool LevelGenerator::TouchesSameTop(const CellLane& cell) const {
    const DataHexa* top = cell.GetDataHexaTop();
    if (top == nullptr) return false;
    for (const CellLane* next : GetNeighbourCells(grid_, cell)) {
        const DataHexa* other = next->GetDataHexaTop();
        if (other != nullptr && other->ColorId == top->ColorId) return true;
    }
    return false;
}

int32_t LevelGenerator::GiveStack(CellLane& cell, const StackShape& shape, int32_t colours) {
    int32_t attempts = 0;
    do {
        // Clearing comes first in each attempt, so a rejected stack is gone before the next is
        // set. After MaxStackAttempts the last draw stays, even if its top still matches a
        // neighbour.
        game_.ClearCell(cell);
        cell.SetDefaultLane(RandomStack::CreateCellInLane(
            rng_, shape.CountFloor, shape.CountPerFloor, shape.CountColorFloor, colours));
        ++attempts;
    } while (attempts < MaxStackAttempts && TouchesSameTop(cell));
    if (attempts > ReportedAttempts) Log::Error("countCheck = " + std::to_string(attempts));
    return attempts;
}

}  // namespace hexolo
