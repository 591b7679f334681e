/*
 * Runs an endless scale pulse on its owner and resets the size when hidden.
 */
#include "meta/collection/CoinRewardCollection.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace hexolo {

void CoinRewardCollection::ShowNotice() {
    // A repeated call must not restart the pulse halfway through.
    if (IsNotice) return;
    IsNotice = true;
    GetWorld().Tweens().Cancel(&Owner());
    Owner().SetLocalScale({1, 1, 1});
    GetWorld()
        .Tweens()
        .ScaleLocal(&Owner(), {PulseScale, PulseScale, 1}, PulseTime)
        .SetLoopPingPong(-1);
}

void CoinRewardCollection::HideNotice() {
    IsNotice = false;
    Owner().SetLocalScale({1, 1, 1});
    GetWorld().Tweens().Cancel(&Owner());
}

}  // namespace hexolo
