#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace hexolo {

class Object;

// Marks on a surface (cracks, seams), shown only while the object that lies on the surface is
// away: marks are sorted ahead of their surface, so under a cover they would show through it.
class CoveredMarks : public Component {
  public:
    std::vector<Object*> Marks;
    Object* Cover = nullptr;

    void Update(float dt) override;

  private:
    bool shown_ = true;
};

}  // namespace hexolo
