/*
 * Builds the default milestone list from a table ordered by rising target.
 */
#include "meta/collection/CollectionReward.h"

namespace hexolo {

std::vector<CollectionReward> DefaultCollectionRewards() {
    // Target, coins, hammers, hands, refreshes: small and frequent early, richer later.
    const int32_t table[][5] = {
        {1, 50, 0, 0, 0}, {2, 0, 1, 0, 0},    {3, 75, 0, 1, 0}, {5, 100, 0, 0, 0},
        {7, 0, 1, 0, 1},  {9, 150, 0, 0, 0},  {12, 0, 0, 2, 0}, {15, 200, 1, 0, 0},
        {18, 0, 0, 0, 2}, {22, 250, 0, 0, 0}, {26, 0, 2, 2, 0}, {30, 500, 1, 1, 1},
    };
    std::vector<CollectionReward> rewards;
    for (const auto& row : table) {
        // The size before the push is the id, so ids match list places. The fifth row becomes id
        // 4: 7 pictures for one hammer and one refresh.
        rewards.push_back(
            {static_cast<int32_t>(rewards.size()), row[0], row[1], row[2], row[3], row[4]});
    }
    return rewards;
}

}  // namespace hexolo
