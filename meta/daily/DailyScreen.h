#pragma once

namespace hexolo {

class World;
class Object;
class DailyRewardController;

// The daily reward popup on `canvas`: the free coins with their countdown, and the ladder of
// four advert rewards with the time to its next reset.
namespace DailyScreen {
void Build(World& world, DailyRewardController& daily, Object* canvas);
}

}  // namespace hexolo
