#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace hexolo {

class Object;

// The home screen. For now its two bars and its showing; the screen itself comes later.
class HomeController : public Component {
  public:
    static HomeController* Instance;

    Object* TopPanel = nullptr;
    Object* BottomPanel = nullptr;
    int32_t CountShow = 0;

    HomeController();
    ~HomeController() override;

    // game is 1 when coming back from a level, else 0.
    void Show(int32_t game);
};

}  // namespace hexolo
