/*
 * Carries out the bot's placements, merges, clears and cracks on flat cells, and takes them back.
 * Edits go through Change, which adds the one cell's difference to the free and big totals, so no
 * scan is needed afterwards. While Recording, a step saves what the cell held before it, and
 * UndoTo replays those records backwards. The journal covers the cells and the ice and wood
 * totals; CurrentScore, Hits and Place are outside it, so a simulation has to restore those
 * itself.
 */
#include "bot/BotBoard.h"

#include <algorithm>

namespace hexolo {

BotBoard::BotBoard(std::shared_ptr<const BotShape> shape) : shape_(std::move(shape)) {
    cells_.resize(shape_->CellCount());
    for (size_t i = 0; i < cells_.size(); ++i) {
        cells_[i].x = shape_->Row(static_cast<CellIndex>(i));
        cells_[i].y = shape_->Column(static_cast<CellIndex>(i));
    }
    // A resolution records a few steps per merge; this covers any the catalogue makes.
    journal_.reserve(4096);
    // No totals exist yet for the fresh cells; the first FreeCount works them out.
    dirty_ = true;
}

// Starting from zero discards whatever Change added to stale totals while dirty_ was set. Only
// FreeCount triggers this scan; MayHoldClear just answers true while dirty. It writes mutable
// fields from a const method, so threads must not share a dirty board.
void BotBoard::Recount() const {
    free_ = 0;
    big_ = 0;
    for (const DataCellBot& cell : cells_) {
        free_ += cell.IsFree();
        big_ += Big(cell);
    }
    dirty_ = false;
}

int32_t BotBoard::FreeCount() const {
    if (dirty_) Recount();
    return free_;
}

void BotBoard::GetCellFree(std::vector<CellIndex>& out) const {
    out.clear();
    for (size_t i = 0; i < cells_.size(); ++i)
        if (cells_[i].IsFree()) out.push_back(static_cast<CellIndex>(i));
}

// Needs an empty cell, because Unplace reverses it by clearing the whole cell.
void BotBoard::Place(CellIndex c, std::span<const DataHexa> stack) {
    Change(c, [&](DataCellBot& cell) {
        for (const DataHexa& run : stack) cell.Append(run);
    });
}

void BotBoard::Unplace(CellIndex c) {
    Change(c, [](DataCellBot& cell) { cell.ClearData(); });
}

int32_t BotBoard::OpenLocks() {
    int32_t opened = 0;
    for (const CellIndex c : ListCellLock) {
        const DataCellBot& cell = cells_[c];
        // With a score of 120 a lock of 100 opens and one of 150 stays. Opened cells remain in the
        // list, so the lane test is what skips them on later calls.
        if (cell.TypeLane != TypeLane::LOCK || cell.CountLock > CurrentScore) continue;
        if (Recording) journal_.push_back({c, c, {}, HistoryData::EncodeLock(cell.CountLock)});
        Change(c, [](DataCellBot& lock) { lock.SetDefaultLane(); });
        ++opened;
    }
    return opened;
}

// The source is a reference to the live cell, so its top must be added to the target before it is
// removed.
void BotBoard::MoveTop(Cell to, Cell from) {
    const DataCellBot& source = cells_[from];
    Change(to, [&](DataCellBot& cell) { cell.AddHexaTop(source); });
    Change(from, [](DataCellBot& cell) { cell.RemoveDataHexaTop(); });
}

// A merge joins the moved tiles to the target's top run, so only their number comes off again: 4
// tiles moved onto 3 make 7, and undoing leaves 3 and gives the source its 4 back.
void BotBoard::UnmoveTop(Cell to, Cell from, const DataHexa& run) {
    Change(to, [&](DataCellBot& cell) {
        if (cell.RunCount != 0) cell.GetDataHexaTop().CountColor -= run.CountColor;
    });
    Change(from, [&](DataCellBot& cell) { cell.Append(run); });
}

void BotBoard::PopTop(Cell c) {
    Change(c, [](DataCellBot& cell) { cell.RemoveDataHexaTop(); });
}

void BotBoard::PushTop(Cell c, const DataHexa& run) {
    Change(c, [&](DataCellBot& cell) { cell.Append(run); });
}

void BotBoard::ClearTop(Cell c) {
    // Copied before the pop, since the journal and the score both need the run that is about to
    // go.
    const DataHexa run = Top(c);
    if (Recording) journal_.push_back({c, c, run, 0});
    CurrentScore += run.CountColor;
    PopTop(c);
}

void BotBoard::Crack(Cell c, int32_t DataCellBot::*counter, int32_t (*encode)(int32_t),
                     int32_t& levelTotal) {
    // Counted before the check below, so a hit on a cell whose counter is already 0 still adds to
    // Hits.
    ++Hits;
    const int32_t count = cells_[c].*counter;
    if (count <= 0) return;
    // The record keeps the counter before the step. Ice at 2 drops to 1 and stays closed; at 1 it
    // drops to 0, opens, and takes one off the level total.
    if (Recording) journal_.push_back({c, c, {}, encode(count)});
    Change(c, [&](DataCellBot& cell) {
        if (--(cell.*counter) == 0) cell.SetDefaultLane();
    });
    if (count == 1) --levelTotal;
}

void BotBoard::CrackIce(Cell c) {
    Crack(c, &DataCellBot::CountIce, &HistoryData::EncodeIce, CountIce);
}

void BotBoard::CrackWood(Cell c) {
    Crack(c, &DataCellBot::CountWood, &HistoryData::EncodeWood, CountWood);
}

void BotBoard::Undo(const HistoryDataBot& record) {
    // Only a merge names two different cells; every other step records the same cell twice.
    if (record.CellFrom != record.CellTo) {
        UnmoveTop(record.CellTo, record.CellFrom, record.Data);
        return;
    }
    const Cell c = record.CellFrom;
    // A cleared run carries its tiles; an obstacle record carries none (a lock of score 0 is
    // Type 0 too).
    if (record.Type == 0 && record.Data.CountColor > 0) {
        PushTop(c, record.Data);
    } else if (record.Type >= HistoryData::LockUnit || record.Type == 0) {
        Change(c, [&](DataCellBot& cell) {
            cell.TypeLane = TypeLane::LOCK;
            cell.CountLock = record.Type / HistoryData::LockUnit;
        });
    } else if (record.Type >= HistoryData::IceBase) {
        const int32_t count = (record.Type - HistoryData::IceBase) / HistoryData::IceUnit;
        Change(c, [&](DataCellBot& cell) {
            cell.TypeLane = TypeLane::ICE;
            cell.CountIce = count;
        });
        if (count == 1) ++CountIce;  // the crack had opened it
    } else {
        const int32_t count = record.Type / HistoryData::WoodUnit;
        Change(c, [&](DataCellBot& cell) {
            cell.TypeLane = TypeLane::WOOD;
            cell.CountWood = count;
        });
        if (count == 1) ++CountWood;
    }
}

// The order matters because each record fits only the board as its own step left it.
void BotBoard::UndoTo(size_t mark) {
    while (journal_.size() > mark) {
        Undo(journal_.back());
        journal_.pop_back();
    }
}

// The free and big totals follow from the cells and need no comparison. TargetScore,
// AlgorithmType, ListCellLock and Hits are not compared either.
bool BotBoard::SameState(const BotBoard& other) const {
    return cells_ == other.cells_ && CurrentScore == other.CurrentScore &&
           CountIce == other.CountIce && CountWood == other.CountWood;
}

std::string BotBoard::Describe() const {
    std::string s;
    for (const DataCellBot& cell : cells_) {
        s += std::to_string(cell.x) + "_" + std::to_string(cell.y) + ":" +
             std::to_string(static_cast<int>(cell.TypeLane)) + "," + std::to_string(cell.CountIce) +
             "," + std::to_string(cell.CountWood) + "," + std::to_string(cell.CountLock) + ":";
        for (const DataHexa& run : cell.Runs())
            s += std::to_string(run.ColorId) + "x" + std::to_string(run.CountColor) + " ";
        s += "\n";
    }
    return s;
}

bool DataCellBot::operator==(const DataCellBot& other) const {
    if (x != other.x || y != other.y || TypeLane != other.TypeLane || CountIce != other.CountIce ||
        CountLock != other.CountLock || CountWood != other.CountWood || RunCount != other.RunCount)
        return false;
    // Given no end for the second range, this relies on the RunCount comparison above.
    return std::equal(Runs().begin(), Runs().end(), other.Runs().begin());
}

}  // namespace hexolo
