#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/WallClock.h"

namespace hexolo {

class Button;
class CanvasGroup;
class Object;
class Text;

// The lives refill clock and the lives popup. The component stays active for the whole run so
// lives refill whether or not the popup shows; only Group is shown and hidden.
class BuyHeart : public Component {
  public:
    static constexpr const char* MarkKey = "TimeGetHeart";
    static constexpr int64_t RefillSeconds = 1800;
    static constexpr int32_t MaxCatchUpPeriods = 1000;
    static constexpr int32_t WatchReward = 2;
    static constexpr float FadeTime = 0.2f;
    static constexpr float CheckTime = 1;  // seconds between refill checks

    static BuyHeart* Instance;

    // Scene values; each may be null and is then skipped.
    CanvasGroup* Group = nullptr;
    int32_t Cost = 100;  // coins for a full refill
    Text* TextCost = nullptr;
    std::vector<Object*> Hearts;  // the popup's five heart icons
    Button* ButtonBuyByCoin = nullptr;
    Text* TextTimeGetHeart = nullptr;

    DateTime TimeGetHeart{};  // refill mark: start of the current period
    float TimePlus = 0;
    std::function<void()> actionDoneHide;
    int32_t CountShow = 0;

    BuyHeart();
    ~BuyHeart() override;

    // Credits the lives refilled while the app was closed.
    void Start() override;
    void Update(float dt) override;

    void StartGetLiveHeart();
    void Show();
    // With an action: gone at once, the action a frame later; without: a fade out.
    void Hide(std::function<void()> actionDone);
    void OnButtonClose();
    void OnButtonBuyByCoin();
    void OnButtonWatch();
    void ShowCountHeart();
    void ChangeAlpha(float value);
    void DoneHide();

    // "mm:ss" for a number of seconds; negatives show 00:00.
    static std::string FormatCountdown(int64_t seconds);

  private:
    void StoreMark();
    void CheckRefill();
    void FadeTo(float to, bool hideAfter);
    Routine HideNextFrame();
};

}  // namespace hexolo
