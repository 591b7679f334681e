#pragma once

#include <cstdint>
#include <vector>

namespace hexolo {

// One milestone of the collection: paid once when enough pictures are finished.
struct CollectionReward {
    int32_t Id = 0;      // its place in the list
    int32_t Target = 0;  // finished pictures needed
    int32_t CoinAdd = 0;
    int32_t HammerAdd = 0;
    int32_t HandAdd = 0;
    int32_t SpawnAdd = 0;

    bool operator==(const CollectionReward&) const = default;
};

// The twelve milestones of the game's thirty pictures.
std::vector<CollectionReward> DefaultCollectionRewards();

}  // namespace hexolo
