#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Panel.h"
#include "meta/collection/CollectionReward.h"

namespace hexolo {

class Button;
class CoinRewardCollection;
class ItemCollection;
class Object;
class RewardRow;
class Text;

// The collection: a gallery of every picture and a row of milestone rewards, claimed one after
// another each time the screen opens (or by tapping one that is due). A milestone's flag is
// stored with its credit in one batch, so it is paid exactly once.
class CollectionController : public Panel {
  public:
    static constexpr const char* RewardKey = "RewardCollection";
    static constexpr size_t RewardSlots = 12;
    static constexpr float FadeTime = 0.3f;
    static constexpr float ScrollTime = 0.1f;
    static constexpr float ClaimPause = 0.5f;

    static CollectionController* Instance;

    std::vector<ItemCollection*> ItemCollections;
    std::vector<int32_t> RewardCollection;  // per milestone: 1 once claimed (stored)
    std::vector<CollectionReward> CollectionRewards;
    Text* TextProgress = nullptr;
    std::vector<std::string> SpriteBackground;  // per picture: its outline; one per picture
    std::vector<std::string> SpriteDone;        // per picture: the finished picture
    int32_t IndexReward = 0;
    RewardRow* Scroll = nullptr;
    Object* ScrollView = nullptr;  // where flying rewards start
    Button* ButtonNext = nullptr;
    Button* ButtonPrev = nullptr;
    // Per milestone: its pulse while due, and the mark once claimed.
    std::vector<CoinRewardCollection*> RewardNotices;
    std::vector<Object*> RewardClaimed;
    // Opens the information page of a finished picture (its id); set by the scene.
    std::function<void(int32_t idPicture)> OpenInfoPage;

    CollectionController();
    ~CollectionController() override;

    // Reads the claimed milestones (padding the stored list to 12) and writes them back.
    void LoadRewards();
    void Show() override;
    void Hide(std::function<void()> actionDone = {}) override;
    void DoneShow() override;
    void OnButtonClose();
    void OnButtonClick(int32_t Id);
    void OnButtonNext();
    void OnButtonPrev();
    void GetReward(int32_t Id);
    // The home screen's collection badge: on while a milestone is due.
    void CheckNotice();
    void Update(float dt) override;

    int32_t PictureCount() const { return static_cast<int32_t>(SpriteBackground.size()); }
    // Finished pictures: the home screen's UnlockPicture.
    int32_t UnlockPicture() const;
    bool Claimed(size_t id) const {
        return id < RewardCollection.size() && RewardCollection[id] != 0;
    }
    bool Due(size_t id) const;

  private:
    Routine DelayTakeReward();
    void ShowRewards();
    void ShowProgress();
    int32_t LastReward() const { return static_cast<int32_t>(CollectionRewards.size()) - 1; }
};

}  // namespace hexolo
