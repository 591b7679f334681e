#pragma once

namespace hexolo {

class World;
class Object;

// The account's pop-ups on `canvas`, in stacking order: rename, avatar choice, the waiting
// overlay and the message banner (last, so it shows over everything).
namespace AccountScreens {

void Build(World& world, Object* canvas);

}  // namespace AccountScreens
}  // namespace hexolo
