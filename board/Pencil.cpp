/*
 * Runs the pencil's animation as a chain in which each stage starts the next from a tween's
 * completion. ShowEffect1 colours the pencil and raises it after a delay, DoneEffect1 hands it to
 * the host's free parent and flies it to the score position, and DoneEffect2 hides it and tells
 * the host to update. Without a BoardHost the chain stops at the stage that finds it missing.
 */
#include "board/Pencil.h"

#include "board/BoardHost.h"
#include "board/Materials.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace hexolo {

void Pencil::ShowEffect1(Object* parent, int32_t colorId, float TimeDelay) {
    Parent = parent;
    ColorId = colorId;
    Object& self = Owner();
    self.SetActive(true);
    if (BoardHost::Instance != nullptr && AllPen != nullptr) {
        const Materials& mats = BoardHost::Instance->GetMaterialFromColor(colorId);
        if (mats.list.size() > Materials::kPencilSlot) {
            // The list only grows here, so a pencil with more slots keeps its other materials.
            if (AllPen->Materials.size() <= Materials::kPencilSlot)
                AllPen->Materials.resize(Materials::kPencilSlot + 1);
            AllPen->Materials[0] = mats.list[Materials::kPencilSlot];
            AllPen->Materials[Materials::kPencilSlot] = mats.list[Materials::kPencilSlot];
        }
    }
    TweenSystem& tweens = GetWorld().Tweens();
    // Tweens left from an earlier run are cancelled first, so they do not compete with the new
    // rise.
    tweens.Cancel(&self);
    tweens.MoveLocal(&self, {0, 0, -RiseHeight}, RiseTime).SetDelay(TimeDelay).OnComplete([this] {
        DoneEffect1();
    });
}

void Pencil::DoneEffect1() {
    BoardHost* host = BoardHost::Instance;
    if (host == nullptr) return;
    Object& self = Owner();
    self.SetParent(host->FreeCellParent(), true);
    TweenSystem& tweens = GetWorld().Tweens();
    tweens.Move(&self, host->FillScorePosition(), FlyTime);
    tweens.ScaleLocal(&self, Vec3::One() * FlyScale, FlyTime);
    // The three flight tweens share FlyTime, so the completion of this one stands for all of them.
    tweens.RotateLocal(&self, FlyRotation, FlyTime).OnComplete([this] { DoneEffect2(); });
}

void Pencil::DoneEffect2() {
    Owner().SetActive(false);
    BoardHost* host = BoardHost::Instance;
    if (host == nullptr) return;
    host->SetTextScore();
    host->ShowEffectPencil();
    host->PlaySoundFinish();
}

}  // namespace hexolo
