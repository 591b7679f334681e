#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace hexolo {

class KeyValueStore;
class WallClock;

// The wallet: every balance the player carries between levels, each written through to the
// store as it changes.
class CurrencyManager : public Component {
  public:
    static constexpr int32_t MaxHeart = 5;

    static CurrencyManager* Instance;

    int32_t Heart = MaxHeart;
    int32_t Coin = 0;
    int32_t CoinPiggy = 0;
    int32_t PencilCollect = 0;
    int32_t CountSkillHammer = 1;
    int32_t CountSkillSpawn = 1;
    int32_t CountSkillHand = 1;
    int32_t CountWin = 0;
    bool IsInfiHeart = false;

    // Reads every balance from the store.
    CurrencyManager(KeyValueStore& store, WallClock& clock);
    ~CurrencyManager() override;

    void SetCoin(int32_t addCoin);
    void SetCoinPiggy(int32_t addCoin);
    void SetPencilCollect(int32_t addCoin);
    void SetCountSkillHammer(int32_t add);
    void SetCountSkillSpawn(int32_t add);
    void SetCountSkillHand(int32_t add);
    void SetCountWin(int32_t add);
    void ResetCountWin();
    // Lives: nothing is spent while lives are unlimited; the first life to leave a full stock
    // starts the refill clock.
    void SetHeart(int32_t add);

  private:
    KeyValueStore& store_;
    WallClock& clock_;
};

}  // namespace hexolo
