#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace hexolo {

class Image;
class Object;
class Text;

// A picture for a floor's board or label: a sprite and its tint.
struct FloorLook {
    std::string Sprite;
    Color Tint = Color::White();
};

// A milestone floor of the streak tower: its number, the rewards its chest holds and its
// claimed marks.
class ItemStreak : public Component {
  public:
    int32_t Id = 0;
    Text* TextFloor = nullptr;
    Text* TextHammer = nullptr;
    Text* TextHand = nullptr;
    Text* TextSpawn = nullptr;
    Text* TextCoin = nullptr;
    Object* RewardLabels = nullptr;  // holds the reward labels
    Image* ImageBoard = nullptr;
    Image* ImageBoardText = nullptr;
    Object* ObjectTextClaimed = nullptr;  // the "CLAIMED" caption
    Object* ObjectClaimed = nullptr;      // the claimed mark

    // Claimed: the board and labels give way to the claimed mark.
    void ClaimReward();
    // Claimed, and the streak stands on this floor: the board with its caption.
    void ClaimedReward();
    // Not claimed yet.
    void ShowItemNormal();

    void SetBoard(const FloorLook& look);
    void SetBoardText(const FloorLook& look);
};

}  // namespace hexolo
