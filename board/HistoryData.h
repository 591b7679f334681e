#pragma once

#include <cstdint>
#include <limits>

#include "board/DataHexa.h"

namespace hexolo {

class CellLane;

// One undoable step of a look-ahead on the live board: a run moved from CellFrom onto CellTo,
// a run cleared from a cell (CellFrom == CellTo, Type 0), or the obstacle state of a cell before
// it changed (CellFrom == CellTo, Type encodes the state).
struct HistoryData {
    // Type ranges of the obstacle encoding.
    static constexpr int32_t WoodUnit = 1000;  // CountWood x 1000: 1000-4999
    static constexpr int32_t IceBase = 5000;   // 5000 + CountIce x 1000: 5000-9999
    static constexpr int32_t IceUnit = 1000;
    static constexpr int32_t LockUnit = 10000;  // CountLock x 10000: 10000 and above
    // The largest lock score whose record fits the type code.
    static constexpr int32_t MaxLockCount = std::numeric_limits<int32_t>::max() / LockUnit;

    enum class Kind { MoveRun, ClearRun, Wood, Ice, Lock };

    CellLane* CellFrom = nullptr;
    CellLane* CellTo = nullptr;
    DataHexa Data;
    int32_t Type = 0;

    HistoryData() = default;
    HistoryData(CellLane* from, CellLane* to, const DataHexa& run)
        : CellFrom(from), CellTo(to), Data(run), Type(0) {}
    HistoryData(CellLane* from, CellLane* to, int32_t type)
        : CellFrom(from), CellTo(to), Type(type) {}

    // Counts come from parsed records, which keep them inside the ranges these codes can hold.
    static constexpr int32_t EncodeWood(int32_t countWood) { return countWood * WoodUnit; }
    static constexpr int32_t EncodeIce(int32_t countIce) { return IceBase + countIce * IceUnit; }
    static constexpr int32_t EncodeLock(int32_t countLock) { return countLock * LockUnit; }

    Kind GetKind() const;
    // The counter the record restores (wood, ice or lock count); 0 for run records.
    int32_t DecodedCount() const;

    // Undoes the step: a moved run goes back from CellTo's top onto CellFrom, a cleared run
    // returns, an obstacle gets its state and counter back (a lock through SetLock).
    void Undo() const;
};

}  // namespace hexolo
