/*
 * Works out from a record's cells and type code what kind of step it holds, and reverses that step
 * on the cells. Records must be undone last first, because undoing a move shrinks whatever run is
 * on top at that moment.
 */
#include "board/HistoryData.h"

#include "board/CellLane.h"

namespace hexolo {

HistoryData::Kind HistoryData::GetKind() const {
    if (CellFrom != CellTo) return Kind::MoveRun;
    // Tested from the highest range down: 50000 is lock 5, 7000 is ice 2. Ice 5 would encode as
    // 10000 and read as a lock, so ice counts must stay below 5.
    if (Type >= LockUnit) return Kind::Lock;
    if (Type >= IceBase) return Kind::Ice;
    if (Type >= 1) return Kind::Wood;
    return Kind::ClearRun;
}

int32_t HistoryData::DecodedCount() const {
    switch (GetKind()) {
        case Kind::Wood:
            return Type / WoodUnit;
        case Kind::Ice:
            return (Type - IceBase) / IceUnit;
        case Kind::Lock:
            return Type / LockUnit;
        case Kind::MoveRun:
        case Kind::ClearRun:
            break;
    }
    return 0;
}

void HistoryData::Undo() const {
    if (CellFrom == nullptr || CellTo == nullptr) return;
    switch (GetKind()) {
        case Kind::MoveRun:
            // A run of 3 merged onto 4 made 7; this restores 4.
            if (DataHexa* top = CellTo->GetDataHexaTop()) top->CountColor -= Data.CountColor;
            CellFrom->DataCell.push_back(Data);
            break;
        case Kind::ClearRun:
            CellFrom->DataCell.push_back(Data);
            break;
        case Kind::Wood:
            CellFrom->TypeLane = TypeLane::WOOD;
            CellFrom->CountWood = DecodedCount();
            break;
        case Kind::Ice:
            CellFrom->TypeLane = TypeLane::ICE;
            CellFrom->CountIce = DecodedCount();
            break;
        case Kind::Lock:
            CellFrom->SetLock(DecodedCount(), "");
            break;
    }
}

}  // namespace hexolo
