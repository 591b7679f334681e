#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/platform/WallClock.h"
#include "meta/streak/ItemStreak.h"
#include "meta/streak/StreakData.h"

namespace hexolo {

class AvatarPicture;
class Image;
class Object;
class Panel;
class RectTransform;
class ScrollRect;
class StreakComplete;
class Text;

// The win streak: a counter that rises with every won level and falls back to the last
// milestone reached after a loss, a restart, or two days without a new milestone; twelve
// milestones pay a chest each, once. The component stays active, so its two-day timer runs
// whether or not the tower screen (Group) is shown.
//
// A claim stores its "RewardStreak<i>" flag and its credit in one store batch, so a kill between
// them neither loses the chest nor pays it twice.
class StreakController : public Component {
  public:
    static constexpr int32_t TopFloor = 100;
    static constexpr int64_t StreakPeriod = 2 * 86400;
    static constexpr float RefreshTime = 0.5f;
    static constexpr float ScrollTime = 0.2f;
    static constexpr float ChestGap = 0.5f;  // seconds between two chests in a row
    static constexpr const char* CountKey = "CountStreak";
    static constexpr const char* TimeKey = "TimeStreak";
    static constexpr const char* RewardKeyPrefix = "RewardStreak";

    static StreakController* Instance;

    // Scene values; each may be null and is then skipped.
    Panel* Group = nullptr;
    std::vector<StreakData> DataStreaks;     // increasing Target
    std::vector<ItemStreak*> ItemStreaks;    // per milestone
    std::vector<FloorLook> SpriteBoard;      // 0 claimed, 1 still ahead
    std::vector<FloorLook> SpriteBoardText;  // 0 claimed, 1 claimed and current, 2 still ahead
    // The tower: its content is anchored at the bottom of the view, floor 0 lowest.
    hexolo::ScrollRect* ScrollRect = nullptr;
    std::vector<Image*> FloorLabels;  // every floor's number plate, floor n at n
    Object* User = nullptr;           // the avatar marker
    Vec3 UserOffset{-104.5f, 13, 0};  // where the marker sits on a milestone floor
    Text* TextTime = nullptr;
    Text* TextCount = nullptr;   // the streak on the tower screen
    Text* TextCoin = nullptr;    // the tower's coin counter
    Object* CoinIcon = nullptr;  // where coins won on the tower fly to
    Image* ImageFill = nullptr;
    AvatarPicture* ImageAvatar = nullptr;  // the ranking's avatar pictures
    StreakComplete* Complete = nullptr;    // the chest popup
    // The player's avatar; empty: the default one.
    std::function<int32_t()> AvatarId;

    int32_t CountStreak = 0;
    int32_t LastShowStreak = -1;
    DateTime TimeStreak{};
    float timePlus = 0.5f;
    int32_t CountShow = 0;

    StreakController();
    ~StreakController() override;

    void Start() override;
    void Update(float dt) override;

    // A level was won.
    void IncreaseCountStreak();
    // A level was lost or restarted: back to the last milestone reached.
    void DownRankStreak();
    void ResetTimeRank();
    void Show();
    // Gone at once; the action (if any) runs a frame later.
    void Hide(std::function<void()> actionDone);
    void OnButtonClose();
    // Brings the first unclaimed milestone into view and claims it if it is reached.
    void GoToItem();
    void DelayGoItem(float delay);
    // Pays milestone Id once, if the streak has reached it.
    void GetRewardStreak(int32_t Id);
    void SetPositionUser();
    void SetFillStreakHome();
    void CheckShowNotice();

    bool IsClaimed(int32_t id) const;
    bool IsReached(int32_t id) const;
    bool IsShown() const;
    int32_t MilestoneCount() const { return static_cast<int32_t>(DataStreaks.size()); }
    // The home ring: the way from the last milestone reached to the next one.
    float HomeFill() const;
    // "2d. 5:07" with a day or more left, "5:07:09" below.
    static std::string TimeText(int64_t secondsLeft);
    static int32_t ChestFor(int32_t milestone);
    static std::string RewardKey(int32_t id);

  private:
    int64_t Now() const;
    void StoreCount();
    // Floors below the streak, the streak's own and those above it, by SpriteBoardText.
    void ShowFloorLabels();
    void ShowFloorLooks();
    void ShowFloorLook(int32_t id);
    // The milestone's floor gets the claimed look.
    void ShowClaimed(int32_t id);
    void ScrollTo(const ItemStreak& floor);
    // After a chest: its floor looks claimed and the next reached milestone follows.
    void AfterChest(int32_t id);
    ItemStreak* Floor(int32_t id) const;
    Routine GoItemLater(float delay);
};

}  // namespace hexolo
