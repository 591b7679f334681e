#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"

namespace hexolo {

class Button;
class CanvasGroup;
class ChestItem;
class Object;
class Text;

// The chest popup of a claimed streak milestone. Its rewards are in the wallet already when it
// shows; confirming plays their fly-ins, once.
class StreakComplete : public Component {
  public:
    static constexpr float ShowDelay = 1;  // the chest opens before the rewards fade in
    static constexpr float FadeTime = 0.2f;

    // Scene values; each may be null and is then skipped.
    Object* Blur = nullptr;
    CanvasGroup* Group = nullptr;
    hexolo::ChestItem* ChestItem = nullptr;
    Text* TextCountCoin = nullptr;
    Text* TextCountSkillHammer = nullptr;
    Text* TextCountSkillSpawn = nullptr;
    Text* TextCountSkillHand = nullptr;
    Object* ItemCoin = nullptr;  // the reward icons, where the fly-ins start
    Object* SkillHammer = nullptr;
    Object* SkillSpawn = nullptr;
    Object* SkillHand = nullptr;
    Button* ButtonConfirm = nullptr;
    float RewardSpacing = 200;  // the shown reward icons stand this far apart, centred
    // Runs once the popup has hidden after a confirm, with the milestone's index.
    std::function<void(int32_t)> OnClosed;

    int32_t Id = -1;  // the milestone shown
    int32_t CountCoin = 0;
    int32_t CountHammer = 0;
    int32_t CountSpawn = 0;
    int32_t CountHand = 0;
    std::function<void()> actionDoneHide;

    // CellId: the milestone; chest: 0, 1 or 2; then the amounts the chest holds.
    void Show(int32_t CellId, int32_t chest, int32_t coin, int32_t hammer, int32_t spawn,
              int32_t hand);
    void OnButtonConfirm();
    void Hide(std::function<void()> actionDone);

    // Shown and not yet confirmed.
    bool IsOpen() const { return open_; }

  private:
    void ArrangeRewards();
    Routine FadeInLater();
    Routine HideNextFrame();
    void FadeGroup(float to, std::function<void()> done);

    bool open_ = false;
};

}  // namespace hexolo
