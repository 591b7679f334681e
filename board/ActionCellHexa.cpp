/*
 * Gives the seconds each kind of move takes, read from CellHexa's timing constants, with half of
 * TimeActionFree for MoveToFree; SpawnFromBottom takes 0, leaving only its delay in GetTotalTime.
 */
#include "board/ActionCellHexa.h"

#include "board/CellHexa.h"

namespace hexolo {

float ActionCellHexa::Duration(ActionType action) {
    switch (action) {
        case ActionType::MoveFromBottomToLane:
            return CellHexa::TimeActionBottomToLane;
        case ActionType::MoveLaneToLane:
            return CellHexa::TimeActionLaneToLane;
        case ActionType::MoveToFree:
            return CellHexa::TimeActionFree * 0.5f;
        case ActionType::SpawnFromBottom:
            break;
    }
    return 0;
}

}  // namespace hexolo
