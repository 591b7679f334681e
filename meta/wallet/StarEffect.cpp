/*
 * Animates one reward item from where it was won to its counter and pays its coins on arrival.
 * Each MoveCurve variant stores an amount and calls Launch, which fixes the start, burst point and
 * duration; BeginFlight sets the curve and the phase flags one frame later. Update then runs
 * burst, settle and travel in turn, with TimeAdd restarted for each. Land pays the coins and
 * deactivates the item, which frees it for CurrencyManager's pool.
 */
#include "meta/wallet/StarEffect.h"

#include <algorithm>

#include "engine/anim/Motion.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "meta/wallet/CurrencyManager.h"

namespace hexolo {

void StarEffect::MoveCurve(const Vec3& destination, int32_t addCoin) {
    AddCoin = addCoin;
    Launch(destination);
}

void StarEffect::MoveCurveHammer(const Vec3& destination, int32_t addHammer) {
    AddHammer = addHammer;
    Launch(destination);
}

void StarEffect::MoveCurveSpawn(const Vec3& destination, int32_t addSpawn) {
    AddSpawn = addSpawn;
    Launch(destination);
}

void StarEffect::MoveCurveHand(const Vec3& destination, int32_t addHand) {
    AddHand = addHand;
    Launch(destination);
}

void StarEffect::Launch(const Vec3& destination) {
    Random& rng = GetWorld().CosmeticRng();
    const Object* layer = Owner().Parent();
    const Vec3 end = layer != nullptr ? layer->InverseTransformPoint(destination) : destination;
    FirstPos = Owner().LocalPosition();
    const float u = rng.Range(-BurstSpread, BurstSpread);
    const float v = rng.Range(-BurstSpread, BurstSpread);
    PosSpawn = FirstPos + Vec3{u, v, 0};
    // Distances are in the layer's units. A distance of 1.2 takes 0.4 seconds; a distance of 30
    // would take 10, so the random limit of 0.5 to 0.9 applies.
    TimeFinish =
        std::min(Distance(PosSpawn, end) / TravelSpeed, rng.Range(MinTravelTime, MaxTravelTime));
    IsScale = false;
    IsScale2 = false;
    SetSize(0);
    TypeObject = 0;
    StartRoutine(BeginFlight(end));
}

// Takes the destination by value, because the coroutine resumes after Launch and its local have
// gone.
Routine StarEffect::BeginFlight(Vec3 destination) {
    co_await NextFrame();
    Random& rng = GetWorld().CosmeticRng();
    scale = 1;
    PosEnd = destination;
    const float a = static_cast<float>(rng.Range(-CurveOffset, CurveOffset));
    const float b = static_cast<float>(rng.Range(-CurveOffset, CurveOffset));
    TrungGian = Lerp(PosSpawn, PosEnd, 0.5f) + Vec3{a, b, 0};
    TimeAdd = 0;
    IsRun = true;
    IsScale = true;
}

void StarEffect::Update(float dt) {
    if (!InFlight()) return;
    dt = Motion::Faster(dt);  // reduced motion: the same flight, sooner
    Owner().Rotate({0, 0, 1}, TurnSpeed * dt, Space::World);
    if (IsScale)
        UpdateBurst(dt);
    else if (IsScale2)
        UpdateSettle(dt);
    else
        UpdateTravel(dt);
}

void StarEffect::UpdateBurst(float dt) {
    TimeAdd += dt;
    SetSize(BurstSize * scale * Clamp01(TimeAdd / BurstTime));
    // The move outlasts the burst: at 0.2 of 0.3 seconds it is two thirds done, and UpdateSettle
    // covers the rest.
    Owner().SetLocalPosition(Lerp(FirstPos, PosSpawn, Clamp01(TimeAdd / BurstMoveTime)));
    if (TimeAdd < BurstTime) return;
    SetSize(BurstSize * scale);
    IsScale = false;
    IsScale2 = true;
    TimeAdd = 0;
}

void StarEffect::UpdateSettle(float dt) {
    TimeAdd += dt;
    SetSize(Lerp(BurstSize * scale, scale, Clamp01(TimeAdd / SettleTime)));
    // Picks up where the burst's move stopped, so the move ends exactly at PosSpawn.
    const float moved = TimeAdd / BurstMoveTime + BurstTime / BurstMoveTime;
    Owner().SetLocalPosition(Lerp(FirstPos, PosSpawn, Clamp01(moved)));
    if (TimeAdd < SettleTime) return;
    SetSize(scale);
    TimeAdd = 0;
    IsScale2 = false;
}

void StarEffect::UpdateTravel(float dt) {
    TimeAdd += dt;
    // A zero TimeFinish gives infinity or NaN, neither below 1, so the item lands at once.
    const float t = TimeAdd / TimeFinish;
    if (t < 1) {
        Owner().SetLocalPosition(QuadraticBezier(PosSpawn, TrungGian, PosEnd, t));
        return;
    }
    Land();
}

void StarEffect::Land() {
    Owner().SetLocalPosition(PosEnd);
    // Cleared for reuse: a recycled item is active before BeginFlight resumes, and a leftover flag
    // would run UpdateTravel on the old curve.
    IsRun = false;
    if (AddCoin > 0 && CurrencyManager::Instance != nullptr)
        CurrencyManager::Instance->SetTextCoin(AddCoin);
    Owner().SetActive(false);
}

void StarEffect::SetSize(float size) {
    Owner().SetLocalScale(Vec3::One() * size);
}

}  // namespace hexolo
