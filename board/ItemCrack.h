#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace hexolo {

class DebrisBody;

// A burst of debris shown when a cover breaks: each piece is pushed once and the burst hides
// itself after a while.
class ItemCrack : public Component {
  public:
    static constexpr float LifeTime = 2.f;

    float TimeAction = 0;                        // seconds since shown
    std::pair<float, float> RandomX{-1.f, 1.f};  // min, max of the push along x
    std::pair<float, float> RandomY{1.f, 2.f};
    float Z = -1.f;
    std::vector<DebrisBody*> RigidbodyList;

    void Show();
    // Shows bursts[index] if there is one.
    static void ShowAt(const std::vector<ItemCrack*>& bursts, int32_t index);
    void Update(float dt) override;
};

}  // namespace hexolo
