#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace hexolo {

// The lives offer. For now only its opening.
class BuyHeart : public Component {
  public:
    static BuyHeart* Instance;

    int32_t CountShow = 0;

    BuyHeart();
    ~BuyHeart() override;

    void Show() { ++CountShow; }
};

}  // namespace hexolo
