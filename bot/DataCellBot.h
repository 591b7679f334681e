#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "board/DataHexa.h"
#include "board/TypeLane.h"
#include "board/catalogue/RecordLimits.h"

namespace hexolo {

// One simulated board cell or tray slot: a plain, fixed-size copy of a cell's state and runs,
// so that a board of them is one flat block the search can change and undo without allocating.
// A stack never holds more runs than a stack text may (merges only add to the top run).
struct DataCellBot {
    static constexpr size_t MaxRuns = RecordLimits::MaxStackRuns;

    int32_t x = 0;  // row
    int32_t y = 0;  // column
    hexolo::TypeLane TypeLane = hexolo::TypeLane::DEFAULT;
    int32_t CountIce = 0;
    int32_t CountLock = 0;
    int32_t CountWood = 0;
    uint8_t RunCount = 0;
    std::array<DataHexa, MaxRuns> DataCell{};  // bottom first; the first RunCount are used

    bool Empty() const { return RunCount == 0; }
    std::span<const DataHexa> Runs() const { return {DataCell.data(), RunCount}; }
    const DataHexa& GetDataHexaTop() const { return DataCell[RunCount - 1]; }
    DataHexa& GetDataHexaTop() { return DataCell[RunCount - 1]; }
    // Any obstacle counter above 0: the cell never joins a merge.
    bool Blocked() const { return (CountIce | CountLock | CountWood) != 0; }
    // Accepts a placement.
    bool IsFree() const { return TypeLane == hexolo::TypeLane::DEFAULT && RunCount == 0; }

    // This cell's top run gains the tiles of `from`'s top run, when both hold runs.
    void AddHexaTop(const DataCellBot& from) {
        if (RunCount != 0 && from.RunCount != 0)
            GetDataHexaTop().CountColor += from.GetDataHexaTop().CountColor;
    }
    void RemoveDataHexaTop() { --RunCount; }
    // False when the stack is already as tall as a stack may be.
    bool Append(const DataHexa& run) {
        if (RunCount >= MaxRuns) return false;
        DataCell[RunCount++] = run;
        return true;
    }
    // The runs of `stack` in place of this cell's; false (and nothing changed) when too many.
    bool SetData(std::span<const DataHexa> stack) {
        if (stack.size() > MaxRuns) return false;
        for (size_t i = 0; i < stack.size(); ++i) DataCell[i] = stack[i];
        RunCount = static_cast<uint8_t>(stack.size());
        return true;
    }
    void ClearData() { RunCount = 0; }

    // An opened obstacle: an ordinary cell that keeps the runs it holds and gains none.
    void SetDefaultLane() {
        TypeLane = hexolo::TypeLane::DEFAULT;
        CountLock = 0;
    }
    void SetWatch() { TypeLane = hexolo::TypeLane::WATCH; }
    void SetLock(int32_t lock) {
        TypeLane = hexolo::TypeLane::LOCK;
        CountLock = lock;
    }
    void SetIce(int32_t count) {
        TypeLane = hexolo::TypeLane::ICE;
        CountIce = count;
    }
    void SetWood(int32_t count) {
        TypeLane = hexolo::TypeLane::WOOD;
        CountWood = count;
    }

    // Same place, state, counters and runs.
    bool operator==(const DataCellBot& other) const;
};

// One undo record of the simulation, with the meanings and Type encoding of the live board's
// HistoryData: a run moved from CellFrom onto CellTo, a run cleared (CellFrom == CellTo, Type
// 0), or the obstacle state of a cell before it changed. Cells are indexes into the flat board.
struct HistoryDataBot {
    uint16_t CellFrom = 0;
    uint16_t CellTo = 0;
    DataHexa Data;
    int32_t Type = 0;
};

}  // namespace hexolo
