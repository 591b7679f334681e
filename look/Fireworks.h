#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/Color.h"

namespace hexolo {

class Object;

// A celebration: shells (child bursts) go off one after another at random places within
// Area around the object, each in the next of Colors, for Duration seconds from the moment the
// object is switched on; then the object switches itself off. Lengths follow Motion.
class Fireworks : public Component {
  public:
    std::vector<Object*> Shells;  // children with a OneShotEffect burst, switched off
    std::vector<Color> Colors;
    Vec3 Area{2, 1.5f, 0};  // half extents
    float Duration = 1.5f;

    void OnEnable() override;
    void Update(float dt) override;

  private:
    void Fire(size_t shell);
    float elapsed_ = 0;
    size_t fired_ = 0;
};

}  // namespace hexolo
