/*
 * Loads the balances from the store once, at construction, then keeps them in memory and saves
 * each change at once. The Set methods take a signed change to add, not a new total. Code that
 * writes a balance field directly skips the save, so the next start would load the old value.
 */
#include "meta/CurrencyManager.h"

#include <algorithm>

#include "engine/platform/WallClock.h"
#include "engine/store/KeyValueStore.h"

namespace hexolo {

CurrencyManager* CurrencyManager::Instance = nullptr;

CurrencyManager::CurrencyManager(KeyValueStore& store, WallClock& clock)
    : store_(store), clock_(clock) {
    if (Instance == nullptr) Instance = this;
    Coin = store_.GetInt("CurrencyCoin", 0);
    CoinPiggy = store_.GetInt("CurrencyCoinPiggy", 0);
    PencilCollect = store_.GetInt("PencilCollect", 0);
    // A player with no saved value starts with one of each skill, and below with a full stock of
    // lives.
    CountSkillHammer = store_.GetInt("CountSkillHammer", 1);
    CountSkillSpawn = store_.GetInt("CountSkillSpawn", 1);
    CountSkillHand = store_.GetInt("CountSkillHand", 1);
    CountWin = store_.GetInt("CountWin", 0);
    Heart = store_.GetInt("Heart", MaxHeart);
}

CurrencyManager::~CurrencyManager() {
    if (Instance == this) Instance = nullptr;
}

void CurrencyManager::SetCoin(int32_t addCoin) {
    Coin += addCoin;
    store_.SetInt("CurrencyCoin", Coin);
}

void CurrencyManager::SetCoinPiggy(int32_t addCoin) {
    CoinPiggy += addCoin;
    store_.SetInt("CurrencyCoinPiggy", CoinPiggy);
}

void CurrencyManager::SetPencilCollect(int32_t addCoin) {
    // Stops at zero: 3 pencils with a change of -5 leave 0.
    PencilCollect = std::max(0, PencilCollect + addCoin);
    store_.SetInt("PencilCollect", PencilCollect);
}

void CurrencyManager::SetCountSkillHammer(int32_t add) {
    CountSkillHammer += add;
    store_.SetInt("CountSkillHammer", CountSkillHammer);
}

void CurrencyManager::SetCountSkillSpawn(int32_t add) {
    CountSkillSpawn += add;
    store_.SetInt("CountSkillSpawn", CountSkillSpawn);
}

void CurrencyManager::SetCountSkillHand(int32_t add) {
    CountSkillHand += add;
    store_.SetInt("CountSkillHand", CountSkillHand);
}

void CurrencyManager::SetCountWin(int32_t add) {
    CountWin += add;
    store_.SetInt("CountWin", CountWin);
}

void CurrencyManager::ResetCountWin() {
    CountWin = 0;
    store_.SetInt("CountWin", CountWin);
}

void CurrencyManager::SetHeart(int32_t add) {
    // Gains still count while lives are unlimited.
    if (add < 0 && IsInfiHeart) return;
    // Tested before Heart changes: going from 5 to 4 stores the time, while 4 to 3 keeps the
    // earlier one.
    if (Heart == MaxHeart) store_.SetString("TimeGetHeart", FormatDateTime(clock_.Now()));
    Heart = std::clamp(Heart + add, 0, MaxHeart);
    store_.SetInt("Heart", Heart);
}

}  // namespace hexolo
