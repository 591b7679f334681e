#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace hexolo {

class Object;

// The marks on an ice cover's top (gloss, cracks), shown only while its tile is the top of the
// stack: the covers further down lie under the tiles above them, and their marks, which are
// sorted ahead of the surface they lie on, would show through.
class IceMarks : public Component {
  public:
    std::vector<Object*> Marks;

    void Update(float dt) override;

  private:
    bool IsTop() const;
    bool shown_ = true;
};

}  // namespace hexolo
