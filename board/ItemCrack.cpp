/*
 * Activates a burst's object, pushes each of its debris bodies with its own random force, and
 * deactivates the object once TimeAction has passed LifeTime.
 */
#include "board/ItemCrack.h"

#include "board/DebrisBody.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"

namespace hexolo {

void ItemCrack::Show() {
    Owner().SetActive(true);
    Random& rng = GetWorld().CosmeticRng();
    for (DebrisBody* body : RigidbodyList) {
        if (body == nullptr) continue;
        const float fx = rng.Range(RandomX.first, RandomX.second);
        const float fy = rng.Range(RandomY.first, RandomY.second);
        body->AddForce({fx, fy, Z});
    }
}

// An index outside the list, including a negative one, or a null entry shows nothing.
void ItemCrack::ShowAt(const std::vector<ItemCrack*>& bursts, int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(bursts.size())) return;
    if (bursts[index] != nullptr) bursts[index]->Show();
}

void ItemCrack::Update(float dt) {
    TimeAction += dt;
    if (TimeAction > LifeTime) Owner().SetActive(false);
}

}  // namespace hexolo
