#include "play/HeldStack.h"

#include "board/CellLane.h"
#include "board/StackShadow.h"
#include "board/templates/BoardTemplates.h"
#include "engine/anim/Motion.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/AboveUi.h"

namespace hexolo::HeldStack {

namespace {

// Where the lifted stack's shadow lies on the carrier: away from the light (upper left).
constexpr Vec3 kShadowLifted{0.07f, -0.12f, StackShadow::kRest.z};

Object* Shadow(const CellLane& cell) {
    for (Object* child : cell.MoveObject->Children())
        if (child->GetComponent<StackShadow>() != nullptr) return child;
    return nullptr;
}

AboveUi& Layer(Object& carrier) {
    if (auto* layer = carrier.GetComponent<AboveUi>()) return *layer;
    return *carrier.AddComponent<AboveUi>();
}

}  // namespace

void Lift(CellLane& cell) {
    if (cell.MoveObject == nullptr || cell.HexaObject == nullptr) return;
    World& world = cell.GetWorld();
    TweenSystem& tweens = world.Tweens();
    AboveUi& layer = Layer(*cell.MoveObject);
    tweens.Cancel(static_cast<const Component*>(&layer));  // a settle's end from an earlier drop
    layer.SetEnabled(true);
    // The pick-up glide runs on the holder too; a scale tween beside it leaves it be.
    const float time = Motion::Seconds(Motion::kLift);
    tweens
        .ScaleLocal(cell.HexaObject, Vec3::One() * (BoardTemplates::HolderScale * kLiftScale), time)
        .SetEase(Ease::OutBack);
    if (Object* shadow = Shadow(cell)) {
        tweens.Cancel(shadow);
        tweens.MoveLocal(shadow, kShadowLifted, time).SetEase(Ease::OutCubic);
        tweens.ScaleLocal(shadow, Vec3::One() * kShadowScale, time).SetEase(Ease::OutCubic);
    }
}

void Settle(CellLane& cell) {
    if (cell.MoveObject == nullptr || cell.HexaObject == nullptr) return;
    World& world = cell.GetWorld();
    TweenSystem& tweens = world.Tweens();
    const float time = Motion::Seconds(Motion::kLand);
    tweens.ScaleLocal(cell.HexaObject, Vec3::One() * BoardTemplates::HolderScale, time)
        .SetEase(Ease::OutCubic);
    if (Object* shadow = Shadow(cell)) {
        tweens.Cancel(shadow);
        tweens.MoveLocal(shadow, StackShadow::kRest, time).SetEase(Ease::OutCubic);
        tweens.ScaleLocal(shadow, Vec3::One(), time).SetEase(Ease::OutCubic);
    }
    // Over the buttons until it is home.
    AboveUi* layer = &Layer(*cell.MoveObject);
    tweens.Value(static_cast<const Component*>(layer), 0, 1, time, [](float) {})
        .OnComplete([layer] { layer->SetEnabled(false); });
}

}  // namespace hexolo::HeldStack
