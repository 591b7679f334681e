/*
 * Decides which widget owns a pointer press and keeps that choice until the release. OnEnable
 * installs Route as the input's router; a Down event picks the owner through Raycast and
 * FindTarget, and later Drag and Up events follow the stored state without a new hit test. That
 * state is either pressed_, with scroll_ as a possible successor, or toHandlers_ for presses that
 * missed the UI. Keyboard focus is kept separately in focused_, which TextInput and Update read.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiPointerTarget.h"
#include "engine/ui/UiTree.h"

namespace hexolo {

namespace {

// The first component on the object or a parent that takes presses now.
Component* FindTarget(Object* from, const Object* stopBelow = nullptr) {
    // Climbs from the object itself towards the root, so the nearest accepting target wins;
    // stopBelow, when given, is itself not searched.
    for (Object* o = from; o && o != stopBelow; o = o->Parent())
        for (auto& c : o->Components())
            if (auto* t = dynamic_cast<UiPointerTarget*>(c.get()); t && t->AcceptsPointer())
                return c.get();
    return nullptr;
}

// Component and UiPointerTarget are separate bases, so this is a cross-cast that needs RTTI.
// Callers use the result unchecked because pressed_ and scroll_ are filled only with what
// FindTarget returned.
UiPointerTarget* AsTarget(Component* c) {
    return dynamic_cast<UiPointerTarget*>(c);
}

}  // namespace

UiEventSystem::Held UiEventSystem::Hold(Component* c) {
    return c ? Held{c->Owner().Weak(), c} : Held{};
}

// The raw pointer is handed out only while the owner object is alive, so call this anew for each
// use instead of keeping the result across events.
Component* UiEventSystem::Get(const Held& h) {
    return h.Comp && !h.Owner.expired() ? h.Comp : nullptr;
}

UiEventSystem* UiEventSystem::Find(World& world) {
    for (Object* root : world.Roots())
        if (auto* es = root->GetComponentInChildren<UiEventSystem>();
            es && es->IsActiveAndEnabled())
            return es;
    return nullptr;
}

void UiEventSystem::OnEnable() {
    Input& input = GetWorld().GetInput();
    input.SetRouter([this](const PointerEvent& e) { Route(e); });
    input.SetTextEntryProbe([this] {
        const InputField* field = Focused();
        return field != nullptr && field->IsFocused();
    });
}

void UiEventSystem::OnDisable() {
    Input& input = GetWorld().GetInput();
    input.SetRouter(nullptr);
    input.SetTextEntryProbe(nullptr);
    // The pressed widget will not get its release once the router is gone, so its press is
    // cancelled here.
    if (Component* c = Get(pressed_)) AsTarget(c)->OnUiPointerCancel();
    pressed_ = {};
    scroll_ = {};
    toHandlers_ = false;
}

Graphic* UiEventSystem::Raycast(Vec2 screen, const Object* over) const {
    auto canvases = CanvasesInOrder(GetWorld());
    // Canvases and nodes come in draw order; walking both backwards meets the topmost graphic
    // first.
    for (auto ci = canvases.rbegin(); ci != canvases.rend(); ++ci) {
        auto nodes = CollectUiNodes(**ci);
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
            // Going backwards, the children of over come before over itself: they are skipped
            // below, and reaching the object ends the search.
            if (over != nullptr && it->Obj == over) return nullptr;  // the rest lies under it
            if (over != nullptr && it->Obj->IsChildOf(over)) continue;
            if (!it->BlocksRaycasts || (it->Clipped && !it->Clip.Contains(screen))) continue;
            Graphic* g = it->Obj->GetComponent<Graphic>();
            if (!g || !g->Enabled() || !g->RaycastTarget) continue;
            const RectTransform* rt = g->Rect();
            if (rt && rt->ContainsScreenPoint(screen)) return g;
        }
    }
    return nullptr;
}

UiPointerTarget* UiEventSystem::PressedTarget() const {
    Component* c = Get(pressed_);
    return c ? AsTarget(c) : nullptr;
}

InputField* UiEventSystem::Focused() const {
    return static_cast<InputField*>(Get(focused_));
}

void UiEventSystem::SetFocus(InputField* field) {
    InputField* old = Focused();
    if (old == field) return;
    // Focus moves before either field is called, so a nested SetFocus with the same field returns
    // at once.
    focused_ = Hold(field);
    if (old) old->DeactivateInputField();
    if (field && !field->IsFocused()) field->ActivateInputField();
}

void UiEventSystem::TextInput(std::string_view utf8) {
    if (InputField* f = Focused()) f->TextInput(utf8);
}

void UiEventSystem::Update(float) {
    InputField* f = Focused();
    if (!f) return;
    const Input& in = GetWorld().GetInput();
    if (in.KeyDown(Key::Backspace)) f->Backspace();
    if (in.KeyDown(Key::Return)) f->Submit();
}

void UiEventSystem::Route(const PointerEvent& e) {
    switch (e.Phase) {
        case PointerPhase::Down: {
            // A second Down without an Up in between cancels the earlier press, so no widget is
            // left held.
            if (Component* c = Get(pressed_)) AsTarget(c)->OnUiPointerCancel();
            pressed_ = {};
            scroll_ = {};
            Graphic* hit = Raycast(e.Position);
            Component* target = hit ? FindTarget(&hit->Owner()) : nullptr;
            // A press anywhere but on the focused field ends its edit.
            if (InputField* f = Focused(); f && static_cast<Component*>(f) != target)
                f->DeactivateInputField();
            // Fixed at the press: drags that later move over a widget still go to the handlers.
            toHandlers_ = hit == nullptr;
            if (toHandlers_) {
                PassToHandlers(e);
                return;
            }
            if (!target) return;  // a plain graphic swallows the press
            pressed_ = Hold(target);
            pressStart_ = e.Position;
            // The search starts at the parent so that the widget cannot find itself. Only the
            // nearest accepting target counts; if that is not a ScrollRect, no scroll view can
            // take the press over.
            if (AsTarget(target)->YieldsDragToScroll())
                if (Object* parent = target->Owner().Parent())
                    if (Component* s = FindTarget(parent); s && dynamic_cast<ScrollRect*>(s))
                        scroll_ = Hold(s);
            AsTarget(target)->OnUiPointerDown(e);
            return;
        }
        case PointerPhase::Drag: {
            if (toHandlers_) {
                PassToHandlers(e);
                return;
            }
            Component* c = Get(pressed_);
            if (!c) return;
            // A widget switched off during the press is cancelled once, and the emptied pressed_
            // makes later drags do nothing.
            if (!c->IsActiveAndEnabled()) {
                AsTarget(c)->OnUiPointerCancel();
                pressed_ = {};
                return;
            }
            // With a threshold of 10, a press at (100, 100) dragged to (106, 108) has moved
            // exactly 10 and stays with the widget; (106, 109) hands over.
            if (Get(scroll_) && (e.Position - pressStart_).Length() > DragThreshold) {
                HandOverToScroll(e);
                return;
            }
            AsTarget(c)->OnUiPointerDrag(e);
            return;
        }
        case PointerPhase::Up: {
            if (toHandlers_) {
                toHandlers_ = false;
                PassToHandlers(e);
                return;
            }
            Component* c = Get(pressed_);
            // Cleared before the call, so code run by the release already sees no pressed target.
            pressed_ = {};
            scroll_ = {};
            if (c) AsTarget(c)->OnUiPointerUp(e);
            return;
        }
    }
}

// The widget is cancelled first, then the scroll view gets a Down at the original press point
// followed by the current drag, so it sees the full travel, including the part below the
// threshold.
void UiEventSystem::HandOverToScroll(const PointerEvent& e) {
    Component* from = Get(pressed_);
    Component* scroll = Get(scroll_);
    scroll_ = {};
    if (from) AsTarget(from)->OnUiPointerCancel();
    pressed_ = Hold(scroll);
    PointerEvent down = e;
    down.Phase = PointerPhase::Down;
    down.Position = pressStart_;
    AsTarget(scroll)->OnUiPointerDown(down);
    AsTarget(scroll)->OnUiPointerDrag(e);
}

void UiEventSystem::PassToHandlers(const PointerEvent& e) {
    GetWorld().GetInput().DeliverToHandlers(e);
}

}  // namespace hexolo
