#pragma once

#include "board/ActionType.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"

namespace hexolo {

// One queued move of a tile.
struct ActionCellHexa {
    ActionType Action = ActionType::SpawnFromBottom;
    float TimeDelay = 0;  // seconds to wait before the move starts
    // The holders the tile leaves and joins; a move whose holder has gone is dropped.
    Handle<Object> OldParent;
    Handle<Object> NewParent;
    Vec3 Start;
    Vec3 End;

    ActionCellHexa() = default;
    ActionCellHexa(ActionType action, Object* oldParent, Object* newParent, const Vec3& start,
                   const Vec3& end, float timeDelay)
        : Action(action),
          TimeDelay(timeDelay),
          OldParent(oldParent),
          NewParent(newParent),
          Start(start),
          End(end) {}

    // How long the move itself takes, without the delay.
    static float Duration(ActionType action);
    // TimeDelay plus the move's duration.
    float GetTotalTime() const { return TimeDelay + Duration(Action); }
};

}  // namespace hexolo
