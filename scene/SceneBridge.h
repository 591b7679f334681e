#pragma once

#include "engine/core/Component.h"
#include "net/NetHost.h"

namespace hexolo {

// Connects the services and the ranking client to the features above them: it answers their
// upward interfaces with the wallet, the sounds, the level controller and the settings panel.
// Created with the scene, before the controllers that use it.
class SceneBridge : public Component, public NetHost {
  public:
    SceneBridge();
    ~SceneBridge() override;

    void RewardCoins(int32_t amount, Object* from) override;
    void CreditCoinsInFlight(int32_t amount) override;
    void FlyInCoins(int32_t amount, Object* from, float scale) override;
    void PlayClick() override;
    int32_t LevelIndex() const override;
    bool LevelPlaying() const override;
    std::string NameField() const override;
    void SetNameField(const std::string& name) override;
    void GrantInfiniteLives(int32_t minutes) override;
    int32_t ShownCoins() const override;
};

}  // namespace hexolo
