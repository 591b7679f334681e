#pragma once

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "tests/support/WorldFixture.h"

namespace hexolo::testing {

// A world with one canvas and an event system; widgets are made with Widget().
class UiFixture : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        canvas = Canvas::Create(world());
        events = world().CreateObject("EventSystem")->AddComponent<UiEventSystem>();
    }

    // A widget of `size` centred at `pos` (reference units from the canvas centre).
    RectTransform* Widget(const char* name, Vec2 pos, Vec2 size, Object* parent = nullptr) {
        RectTransform* rt =
            RectTransform::Create(world(), name, parent ? parent : &canvas->Owner());
        rt->SizeDelta = size;
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    Image* ImageWidget(const char* name, Vec2 pos, Vec2 size, Object* parent = nullptr) {
        return Widget(name, pos, size, parent)->Owner().AddComponent<Image>();
    }

    // Pointer events, delivered by the next frame.
    void Pointer(PointerPhase phase, Vec2 screen) {
        world().GetInput().QueuePointer({phase, screen, 0});
        Step();
    }
    void Press(Vec2 p) { Pointer(PointerPhase::Down, p); }
    void DragTo(Vec2 p) { Pointer(PointerPhase::Drag, p); }
    void Release(Vec2 p) { Pointer(PointerPhase::Up, p); }
    void Tap(Vec2 p) {
        Press(p);
        Release(p);
    }

    Canvas* canvas = nullptr;
    UiEventSystem* events = nullptr;
};

}  // namespace hexolo::testing
