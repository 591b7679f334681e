#pragma once

#include <cstdint>

namespace hexolo {

class CurrencyManager;

// The three boosters by id: 0 hammer, 1 swap (hand), 2 refresh (spawn).
namespace BoosterTable {

constexpr int32_t Hammer = 0;
constexpr int32_t Hand = 1;
constexpr int32_t Spawn = 2;
constexpr int32_t Count = 3;

struct Booster {
    int32_t Level;  // usable from this level index
    int32_t Price;  // in coins
    const char* Title;
    const char* Description;
};

inline constexpr Booster Boosters[Count] = {
    {2, 25, "HAMMER", "Tap any stack to clear it"},
    {4, 50, "SWAP", "Move and replace a tile stack on the board"},
    {7, 10, "REFRESH", "Refresh tray to get new stack options"},
};

inline bool Valid(int32_t id) {
    return id >= 0 && id < Count;
}

// The wallet's count of booster `id`.
int32_t CountOf(const CurrencyManager& wallet, int32_t id);
// Adds `add` to the wallet's count of booster `id` (stored at once).
void AddCount(CurrencyManager& wallet, int32_t id, int32_t add);

}  // namespace BoosterTable
}  // namespace hexolo
