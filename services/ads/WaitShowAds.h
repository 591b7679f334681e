#pragma once

#include "engine/ui/Panel.h"

namespace hexolo {

class Object;
class Text;

// The break overlay: announces a break ad for TimeShowAds seconds, fades out, and hands over to
// the ad controller, which credits its coins and shows the interstitial.
class WaitShowAds : public Panel {
  public:
    static WaitShowAds* Instance;

    float TimeShowAds = 2;   // seconds on screen before the ad
    Object* Coin = nullptr;  // where the break's coins fly from
    Text* TextCount = nullptr;
    float TimeCount = 0;

    WaitShowAds();
    ~WaitShowAds() override;

    void Show() override;
    void Update(float dt) override;
    void DoneHide() override;

    // From Show until the fade-out has ended.
    bool IsOnShow() const { return onShow_; }

  private:
    void ShowCount();

    bool onShow_ = false;
};

}  // namespace hexolo
