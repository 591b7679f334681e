/*
 * Plays the burst and the rising points of a clear from two small pools, and pulses the score bar.
 * Show takes a burst and a label that are free, dresses them for this clear and hands their timing
 * to the world's tweens, which switch them on after the delay. Each pool entry carries the time it
 * is busy until, so nothing has to be given back by hand. The pulse uses no pool and keeps its
 * only state in the bar's scale.
 */
#include "play/ClearEffects.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/anim/Motion.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/WorldLabel.h"
#include "engine/ui/ParticleEmitter.h"
#include "look/Effects.h"
#include "look/OneShotEffect.h"

namespace hexolo {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

// Entries whose object is gone are dropped first, then the first one whose time is up is reserved
// until `busyUntil`. Reserving at hand-out keeps two clears in the same frame from sharing an
// object; when all are busy the pool grows by one.
Object* ClearEffects::Take(std::vector<Kept>& kept, double busyUntil,
                           Object* (ClearEffects::*make)()) {
    const double now = GetWorld().Time();
    std::erase_if(kept, [](const Kept& k) { return !k.Effect; });
    for (Kept& k : kept)
        if (k.FreeAt <= now) {
            k.FreeAt = busyUntil;
            return k.Effect.Get();
        }
    Object* made = (this->*make)();
    kept.push_back({made, busyUntil});
    return made;
}

Object* ClearEffects::MakeBurst() {
    Object* burst = Effects::Burst(GetWorld(), "ClearBurst", &Owner(), Motion::kBurst,
                                   Color::White(), 24, Motion::kBurst * 0.8f, 3.6f);
    if (auto* particles = burst->GetComponent<ParticleEmitter>()) {
        particles->StartSize = 0.24f;
        particles->EndSize = 0.05f;
    }
    return burst;
}

Object* ClearEffects::MakeLabel() {
    Object* label = GetWorld().CreateObject("ClearPoints", &Owner());
    auto* text = label->AddComponent<WorldLabel>();
    text->Size = kLabelSize;
    label->SetActive(false);
    return label;
}

void ClearEffects::Show(const Vec3& at, Color colour, int32_t points, float delay) {
    if (Motion::Scale() <= 0) return;
    TweenSystem& tweens = GetWorld().Tweens();
    // The end of the delay, not the present time, so the objects stay reserved while they wait to
    // appear.
    const double start = GetWorld().Time() + std::max(0.f, delay);

    const float burstTime = Motion::Seconds(Motion::kBurst);
    Object* burst = Take(bursts_, start + burstTime, &ClearEffects::MakeBurst);
    // A reused burst still carries its last clear's look, so colour, length and count are all set
    // again. The count is held to 16 to 48: 5 points give 16, 10 give 20, 30 give 48.
    if (auto* particles = burst->GetComponent<ParticleEmitter>()) {
        particles->StartColor = colour;
        particles->EndColor = colour.WithAlpha(0);
        particles->Lifetime = burstTime * 0.8f;
        particles->BurstCount = std::clamp(points * 2, 16, 48);
    }
    if (auto* once = burst->GetComponent<OneShotEffect>()) once->Duration = burstTime;
    // Must be off before the tween below, since only the change from off to on plays it.
    burst->SetActive(false);
    burst->SetPosition(at);
    tweens.Cancel(burst);
    // Switched on when the delay is over: switching on plays it.
    tweens
        .Value(
            static_cast<const void*>(burst), 0, 1, 0, [burst](float) { burst->SetActive(true); },
            burst)
        .SetDelay(delay);

    const float floatTime = Motion::Seconds(Motion::kScoreFloat);
    Object* label = Take(labels_, start + floatTime, &ClearEffects::MakeLabel);
    auto* text = label->GetComponent<WorldLabel>();
    text->Text = "+" + std::to_string(points);
    label->SetActive(false);
    // A tween left from the label's last use would go on moving it, or hide it in the middle of
    // this run.
    tweens.Cancel(label);
    const Vec3 from = at + Vec3{0, 0.1f, -0.5f};  // in front of the stacks
    tweens
        .Value(
            static_cast<const void*>(label), 0, 1, floatTime,
            [label, text, from](float t) {
                // Switched on from inside the tween, so the label stays hidden through the delay.
                label->SetActive(true);
                label->SetPosition(from + Vec3{0, kRise * ApplyEase(Ease::OutCubic, t), 0});
                // A pop as it appears, then a fade over the last third.
                text->Size = kLabelSize * (1.f + 0.35f * std::max(0.f, 1.f - t * 6.f));
                // Opaque up to t = 0.66, where (1 - t) / 0.34 is 1, so the fade starts without a
                // jump; at t = 0.83 it is 0.5.
                text->Tint = Color::White().WithAlpha(t < 0.66f ? 1.f : (1.f - t) / 0.34f);
            },
            label)
        .SetDelay(delay)
        .OnComplete([label] { label->SetActive(false); });
}

void ClearEffects::PulseScoreBar(Object& bar) {
    const float time = Motion::Seconds(Motion::kScorePulse);
    if (time <= 0) return;
    TweenSystem& tweens = bar.GetWorld().Tweens();
    tweens.Cancel(&bar);
    // Read after the cancel, so a pulse that interrupts another goes on from the size the bar has
    // now.
    const float from = bar.LocalScale().x;
    Object* target = &bar;
    tweens.Value(
        static_cast<const void*>(target), 0, 1, time,
        [target, from](float t) {
            // The middle term leads from the starting scale to exactly 1 and the sine is zero at
            // both ends, so repeated pulses don't add up. From 1.1, halfway gives 1.1 - 0.05 +
            // 0.14 = 1.19.
            const float s = from + (1.f - from) * t + kPulse * std::sin(kPi * t);
            target->SetLocalScale({s, s, 1});
        },
        target);
}

}  // namespace hexolo
