/*
 * Updates velocity before position, so gravity affects the same frame's movement.
 */
#include "board/DebrisBody.h"

#include "engine/core/Object.h"

namespace hexolo {

void DebrisBody::Update(float dt) {
    Velocity += Gravity * dt;
    Owner().SetPosition(Owner().Position() + Velocity * dt);
}

}  // namespace hexolo
