#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "services/ServicesHost.h"
#include "services/ads/DesktopAdProvider.h"
#include "services/ads/PluginController.h"
#include "services/ads/WaitShowAds.h"
#include "tests/support/WorldFixture.h"

namespace hexolo::testing {

// Records what the ad controller asks of the game above it.
class RecordingHost : public ServicesHost {
  public:
    struct Flight {
        int32_t Amount;
        Object* From;
        float Scale;
    };
    void RewardCoins(int32_t amount, Object*) override { Rewarded += amount; }
    void CreditCoinsInFlight(int32_t amount) override { InFlight += amount; }
    void FlyInCoins(int32_t amount, Object* from, float scale) override {
        Flights.push_back({amount, from, scale});
    }
    void PlayClick() override {}
    int32_t LevelIndex() const override { return 0; }
    bool LevelPlaying() const override { return false; }

    int32_t Rewarded = 0;
    int32_t InFlight = 0;
    std::vector<Flight> Flights;
};

// The ad controller on the desktop network (no panels: its state is the test's window), with
// the break overlay and a host recording the coins it pays. Build() runs the first frame.
class AdFixture : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        ServicesHost::Instance = &host;
        Log::SetEcho(false);
    }
    void TearDown() override {
        WorldFixture::TearDown();
        ServicesHost::Instance = nullptr;
        Log::SetEcho(true);
    }

    void Build(AdFill fill = AdFill::Fill) {
        Object* controllers = world().CreateObject("Controllers");
        plugin = controllers->AddComponent<PluginController>();
        DesktopAdSettings settings;
        settings.Fill = fill;
        auto provider = std::make_unique<DesktopAdProvider>(settings);
        ads = provider.get();
        plugin->SetProvider(std::move(provider));
        Object* layer = world().CreateObject("WaitShowAds");
        layer->AddComponent<CanvasGroup>()->Alpha = 0;
        overlay = layer->AddComponent<WaitShowAds>();
        overlay->Coin = world().CreateObject("Coin", layer);
        layer->SetActive(false);
        AddControllers(controllers);
        Step();
    }
    // More controllers beside the ad controller, created after it.
    virtual void AddControllers(Object* /*controllers*/) {}

    // Up and with both ads loaded (the network answers within a second).
    void BuildLoaded() {
        Build(AdFill::Fill);
        StepSeconds(1);
    }

    // Frames until the break overlay has come and gone.
    void RunOverlay() { StepSeconds(overlay->TimeShowAds + 2 * overlay->TimeShowPopup + 0.1f); }

    RecordingHost host;
    PluginController* plugin = nullptr;
    DesktopAdProvider* ads = nullptr;
    WaitShowAds* overlay = nullptr;
};

}  // namespace hexolo::testing
