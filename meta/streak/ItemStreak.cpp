/*
 * Switches a milestone floor between three exclusive looks: the rewards on offer, the claimed mark
 * alone, or the board with its caption. Each of the three sets the same four parts, so a look can
 * follow any other without clearing up first. Null parts are skipped.
 */
#include "meta/streak/ItemStreak.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace hexolo {

namespace {

void SetShown(Object* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

void Apply(Image* image, const FloorLook& look) {
    if (image == nullptr) return;
    image->Sprite = look.Sprite;
    image->Tint = look.Tint;
}

}  // namespace

void ItemStreak::ClaimReward() {
    if (ImageBoard != nullptr) ImageBoard->SetEnabled(false);
    SetShown(RewardLabels, false);
    SetShown(ObjectTextClaimed, false);
    SetShown(ObjectClaimed, true);
}

void ItemStreak::ClaimedReward() {
    if (ImageBoard != nullptr) ImageBoard->SetEnabled(true);
    SetShown(RewardLabels, false);
    SetShown(ObjectTextClaimed, true);
    SetShown(ObjectClaimed, false);
}

void ItemStreak::ShowItemNormal() {
    if (ImageBoard != nullptr) ImageBoard->SetEnabled(true);
    SetShown(RewardLabels, true);
    SetShown(ObjectTextClaimed, false);
    SetShown(ObjectClaimed, false);
}

// Changes the sprite and tint alone; a board that ClaimReward disabled stays disabled.
void ItemStreak::SetBoard(const FloorLook& look) {
    Apply(ImageBoard, look);
}

void ItemStreak::SetBoardText(const FloorLook& look) {
    Apply(ImageBoardText, look);
}

}  // namespace hexolo
