#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/WallClock.h"

namespace hexolo {

class Button;
class Object;
class Panel;
class Text;

// The daily reward: free coins once an hour, and a ladder of four rewarded adverts that starts
// again every 12 hours. The component stays active for the whole run, so its countdowns tick
// while the popup (Group) is hidden. From the second start on, the popup opens by itself over
// the home screen when the free coins are ready.
//
// Every claim stores its mark (the next free-coin time, the next step) and its credit in one
// store batch, so a kill between them neither loses the reward nor pays it twice.
class DailyRewardController : public Component {
  public:
    enum class RewardKind { Coins, InfiniteLives };
    struct LadderStep {
        RewardKind Kind;
        int32_t Amount;  // coins, or minutes of infinite lives
    };
    static constexpr std::array<LadderStep, 4> Ladder{{
        {RewardKind::Coins, 15},
        {RewardKind::Coins, 25},
        {RewardKind::InfiniteLives, 15},
        {RewardKind::Coins, 35},
    }};
    static constexpr int32_t StepCount = static_cast<int32_t>(Ladder.size());
    static constexpr int32_t FreeCoins = 5;
    static constexpr int64_t FreePeriod = 3600;        // seconds between free coins
    static constexpr int64_t ResetPeriod = 12 * 3600;  // seconds between ladder resets
    // A reset time further back than this (a clock moved forward) restarts the rhythm from now.
    static constexpr int64_t CatchUpLimit = 30 * 86400;
    static constexpr float RefreshTime = 0.5f;
    static constexpr size_t FreeIcon = 2;  // ListRewardIcon entry the free coins fly from

    static constexpr const char* StepKey = "StepDaily";
    static constexpr const char* FirstKey = "FirstDaily";
    static constexpr const char* TimeFreeKey = "TimeFree";
    static constexpr const char* TimeDailyKey = "TimeDaily";
    static constexpr int32_t FirstDone = 2;  // "FirstDaily" once the first start is over

    static DailyRewardController* Instance;

    // Scene values; each may be null and is then skipped.
    Panel* Group = nullptr;  // the popup; it fades over its TimeShowPopup
    Text* TextReset = nullptr;
    Text* TextFree = nullptr;
    Button* ClaimFree = nullptr;
    std::vector<Object*> ListClaimed;  // per step
    std::vector<Object*> ListTick;     // per step
    std::vector<Button*> ListWatch;    // per step
    std::vector<Object*> ListRewardIcon;
    // Shows a rewarded advert and runs the action once it has been watched. Empty: the ad
    // controller's ShowRewarded.
    std::function<void(std::function<void()>)> ShowRewardedAd;

    DateTime TimeDaily{};
    DateTime TimeFree{};
    int32_t StepDaily = 0;
    float timeUpdate = 0;
    int32_t CountShow = 0;

    DailyRewardController();
    ~DailyRewardController() override;

    void Start() override;
    void Update(float dt) override;

    void Show();
    void Hide();
    void OnButtonClose();
    // Shows a rewarded advert for the current step; the step is paid when it has been watched,
    // if it is still the current one then.
    void OnButtonWatch(int32_t Step);
    // Pays `Step` if it is the current step, and moves on to the next.
    void TakeReward(int32_t Step);
    void TakeFreeGoin();
    void ResetDailyReward();
    void RefeshTime();
    void SetTimeFree();
    void ShowItem();
    void CheckNotice();

    bool FreeReady() const;
    bool IsShown() const;
    // "Resets in 11h 59m" (days and hours when a day or more is left).
    static std::string ResetText(int64_t secondsLeft);
    // "59m 59s" (hours and minutes from an hour on).
    static std::string FreeText(int64_t secondsLeft);

  private:
    static bool HomeOnScreen();
    int64_t Now() const;
    // Deadlines more than a period ahead come back to now + period; stored when they move.
    void ClampDeadlines(int64_t now);
    void StoreTimes();
    void FirstStart(int64_t now);
    Object* RewardIcon(size_t index) const;

    bool showAtHome_ = false;  // the start-up's popup, waiting for the home screen
};

}  // namespace hexolo
