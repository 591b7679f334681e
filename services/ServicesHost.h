#pragma once

#include <cstdint>

namespace hexolo {

class Object;

// What the platform services need from the game above them (the wallet, sounds, the level).
// The scene implements it and sets Instance; null before that (and in tests that build a
// service alone, which set their own).
class ServicesHost {
  public:
    static ServicesHost* Instance;

    virtual ~ServicesHost() = default;
    // Coins credited at once and shown flying from `from` (null: the screen's middle) into the
    // coin counter.
    virtual void RewardCoins(int32_t amount, Object* from) = 0;
    // The two halves of that: coins stored now and held in flight, then their fly-in (items
    // `scale` times the usual size), whose landing shows them in the balance.
    virtual void CreditCoinsInFlight(int32_t amount) = 0;
    virtual void FlyInCoins(int32_t amount, Object* from, float scale) = 0;
    virtual void PlayClick() = 0;
    // The level being played or about to be (0-based), and whether one is being played.
    virtual int32_t LevelIndex() const = 0;
    virtual bool LevelPlaying() const = 0;
};

}  // namespace hexolo
