#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace hexolo {

class Image;
class World;

// An avatar picture in a square widget: the shapes of one of the avatar catalogue's faces,
// drawn with images. Presses go through it to whatever it sits on.
class AvatarPicture : public Component {
  public:
    // A picture of `size` (square) anchored at `anchor` of `parent`, placed at `at`, showing
    // the default avatar.
    static AvatarPicture* Create(World& world, std::string name, Object* parent, Vec2 anchor,
                                 float size, Vec2 at = {});

    // Shows avatar `id`; an id with no picture shows the default one.
    void SetAvatar(int32_t id);
    // The avatar shown.
    int32_t Shown() const { return shown_; }

  private:
    float size_ = 100;
    int32_t shown_ = -1;
    std::vector<Image*> parts_;
};

}  // namespace hexolo
