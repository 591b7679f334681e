#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "meta/drawing/PictureCatalogue.h"

namespace hexolo {

class RectTransform;

// The pen that sweeps over a part while it is coloured: its tip sits on a point of the picture.
// Idle, it is parked far off screen.
class DrawPen : public Component {
  public:
    static constexpr Vec3 ParkedAt{4000, 0, 0};

    // Puts the pen on the picture's art (the rectangle that shows the whole picture).
    void AttachTo(RectTransform* art);
    // The tip on a picture point.
    void MoveTo(PicturePoint point);
    void Park();
    bool Parked() const;

  private:
    RectTransform* art_ = nullptr;
};

}  // namespace hexolo
