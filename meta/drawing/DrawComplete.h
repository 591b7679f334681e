#pragma once

#include <cstdint>
#include <functional>

#include "engine/ui/Panel.h"

namespace hexolo {

class Object;
class PictureDraw;
class Text;

// The panel a finished picture shows: a copy of the picture and its coin reward, credited as
// the panel opens; confirming flies the coins to the counter.
class DrawComplete : public Panel {
  public:
    static constexpr float ShowTime = 1.2f;
    static constexpr float HideTime = 0.2f;
    static constexpr float CopySide = 1500;  // the copy's size before its 0.35 scale
    static constexpr float CopyScale = 0.35f;
    static constexpr float CopyTurn = 10;  // degrees
    static constexpr float CopyY = 188;

    Text* TextCoin = nullptr;
    Text* TextName = nullptr;
    Object* Picture = nullptr;  // the copy of the finished picture
    Object* PictureParent = nullptr;
    int32_t AddCoin = 0;

    void Show(const PictureDraw& picture, int32_t addCoin);
    void OnButtonConfirm();
};

}  // namespace hexolo
