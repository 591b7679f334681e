#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace hexolo {

class Button;
class Image;
class Object;

// One tab of the home screen's tab bar. The selected tab shows its label and a raised icon and
// takes no presses; the others show the icon alone.
class ItemBottom : public Component {
  public:
    static constexpr float NoticeTime = 2.f;
    static constexpr float IconRaisedY = 67.f;
    static constexpr float IconRestY = 10.f;

    int32_t Id = 0;
    Image* MyImage = nullptr;  // tab background
    Object* TextItem = nullptr;
    Image* Icon = nullptr;
    Button* MyButton = nullptr;
    Object* Notice = nullptr;  // the coming-soon bubble
    float TimeNotice = 0;

    void ShowButton();
    void HideButton();
    void ShowNoticeComming();
    void Update(float dt) override;

  private:
    void SetIconY(float y);
};

}  // namespace hexolo
