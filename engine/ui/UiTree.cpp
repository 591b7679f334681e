/*
 * Flattens a canvas's object tree into a list that both drawing and hit testing read. Visit walks
 * it depth first and hands alpha, raycast blocking and clip down as inherited state.
 */
#include "engine/ui/UiTree.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace hexolo {

namespace {

// Whether this object masks its children, or is the viewport of a scroll view (on itself or
// its parent) that clips.
bool ClipsChildren(const Object& o) {
    if (const RectMask* mask = o.GetComponent<RectMask>(); mask && mask->Enabled()) return true;
    auto clips = [&](const Object* holder) {
        // The parent may be null at the root, which counts as not clipping.
        const ScrollRect* s = holder ? holder->GetComponent<ScrollRect>() : nullptr;
        return s && s->Enabled() && s->ClipContent && s->ViewRect() &&
               &s->ViewRect()->Owner() == &o;
    };
    return clips(&o) || clips(o.Parent());
}

// State is passed by value, so what one child changes never reaches its siblings.
void Visit(Object* o, UiNode state, std::vector<UiNode>& out) {
    if (!o->ActiveSelf()) return;
    if (const CanvasGroup* g = o->GetComponent<CanvasGroup>(); g && g->Enabled()) {
        state.Alpha *= g->Alpha;
        state.BlocksRaycasts = state.BlocksRaycasts && g->BlocksRaycasts;
    }
    state.Obj = o;
    // Stored before the clip is updated: a mask limits its children, not itself.
    out.push_back(state);
    if (ClipsChildren(*o)) {
        if (const RectTransform* rt = o->GetComponent<RectTransform>()) {
            UiRect r = rt->ScreenRect();
            // Nested masks narrow each other: x from 0 to 100 inside 50 to 200 leaves 50 to 100.
            state.Clip = state.Clipped ? state.Clip.Intersect(r) : r;
            state.Clipped = true;
        }
    }
    for (Object* child : o->Children()) Visit(child, state, out);
}

}  // namespace

std::vector<UiNode> CollectUiNodes(const Canvas& canvas) {
    std::vector<UiNode> nodes;
    Object& root = canvas.Owner();
    // Visit checks only an object's own flag, so inactive parents of the canvas must be caught
    // here.
    if (!root.ActiveInHierarchy()) return nodes;
    canvas.UpdateLayout();
    UiNode start;
    // Groups above the canvas object still count.
    if (root.Parent()) {
        start.Alpha = CanvasGroup::AlphaAbove(*root.Parent());
        start.BlocksRaycasts = CanvasGroup::BlocksRaycastsAbove(*root.Parent());
    }
    Visit(&root, start, nodes);
    return nodes;
}

}  // namespace hexolo
