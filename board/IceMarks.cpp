#include "board/IceMarks.h"

#include "board/CellHexa.h"
#include "board/CellLane.h"
#include "engine/core/Object.h"

namespace hexolo {

bool IceMarks::IsTop() const {
    const Object* holder = Owner().Parent();
    if (holder == nullptr) return true;
    // Tiles stack toward the viewer (-z); one nearer than this cover sits on top of it.
    const float z = Owner().LocalPosition().z - CellLane::TileSpacing * 0.5f;
    for (const Object* sibling : holder->Children())
        if (sibling->ActiveSelf() && sibling->LocalPosition().z < z &&
            sibling->GetComponent<CellHexa>() != nullptr)
            return false;
    return true;
}

void IceMarks::Update(float) {
    const bool top = IsTop();
    if (top == shown_) return;
    shown_ = top;
    for (Object* mark : Marks)
        if (mark != nullptr) mark->SetActive(top);
}

}  // namespace hexolo
