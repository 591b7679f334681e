#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace hexolo {

// The one-time rating prompt. Until the store's review flow is wired in, showing it is counted.
class AppRating : public Component {
  public:
    static AppRating* Instance;

    int32_t CountShow = 0;

    AppRating();
    ~AppRating() override;

    void Show() { ++CountShow; }
};

}  // namespace hexolo
