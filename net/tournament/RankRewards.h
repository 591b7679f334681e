#pragma once

#include <cstdint>

namespace hexolo {

// What a season's final rank pays: coins and minutes of unlimited lives.
struct RankReward {
    int32_t Coins = 0;
    int32_t Minutes = 0;
};

namespace RankRewards {

// The best rank (1-based) that pays nothing; ranks 1 to 20 pay.
inline constexpr int32_t FirstUnpaidRank = 21;

// 1: 200 coins and 60 minutes, 2: 160 and 30, 3: 120 and 15, 4-10: 60 and 10, 11-20: 20 coins;
// nothing from 21 on (and for ranks below 1).
RankReward ForRank(int32_t rank);
bool Pays(int32_t rank);

}  // namespace RankRewards
}  // namespace hexolo
