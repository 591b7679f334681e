#pragma once

#include <cstddef>
#include <optional>

#include "engine/core/Component.h"
#include "services/ads/AdProvider.h"

namespace hexolo {

class Object;
class Text;
class Image;
class Button;
class DesktopAdProvider;

// The desktop network's panels: the full-screen interstitial and rewarded ads and the banner
// strip. Each frame they show what the running desktop provider has on show; presses go back to
// it. With another network (or none) they stay hidden.
class DesktopAdPanels : public Component {
  public:
    // One house advertisement.
    struct Pitch {
        const char* Icon;
        const char* Title;
        const char* Body;
        const char* Tagline;  // the banner's one line
    };
    static const Pitch Pitches[];
    static const size_t PitchCount;

    // The parts of one full-screen panel.
    struct FullScreen {
        Object* Root = nullptr;
        Image* Icon = nullptr;
        Text* Title = nullptr;
        Text* Body = nullptr;
        Text* Count = nullptr;      // the countdown
        Image* Progress = nullptr;  // fills as the countdown runs
        Button* Close = nullptr;
    };
    FullScreen Interstitial;
    FullScreen Rewarded;
    Object* Banner = nullptr;
    Text* BannerTitle = nullptr;
    Text* BannerText = nullptr;

    void Update(float dt) override;

    void OnButtonClose();
    void OnButtonAd();

    // The desktop provider of the ad controller, if that is what runs.
    static DesktopAdProvider* Provider();

  private:
    void ShowPitch(FullScreen& panel, size_t pitch);
    void ShowCountdown(FullScreen& panel, const DesktopAdProvider& ads, AdFormat format);

    std::optional<AdFormat> shown_;
    size_t nextPitch_ = 0;
    bool bannerShown_ = false;
};

}  // namespace hexolo
