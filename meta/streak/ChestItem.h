#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/Color.h"

namespace hexolo {

class Image;
class Object;

// The chest of the streak reward popup. Its "Chest" value picks the chest (0 wooden, 1 silver,
// 2 golden); when it comes on screen it drops in, shakes and throws its lid open.
class ChestItem : public Component {
  public:
    static constexpr int32_t ChestCount = 3;
    static constexpr float OpenTime = 0.9f;  // seconds from showing to the open lid

    Object* Lid = nullptr;
    Vec3 LidClosed{};  // the lid's local positions
    Vec3 LidOpen{};
    Object* Glow = nullptr;          // the light behind the opened chest
    std::vector<Image*> Bodies;      // tinted with the chest's colour
    std::vector<Color> ChestColors;  // per chest
    int32_t Chest = 0;

    // Sets the "Chest" value (kept within the chests there are).
    void SetChest(int32_t chest);

    void OnEnable() override;
    void OnDisable() override;

  private:
    Routine Open();
};

}  // namespace hexolo
