#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace hexolo {

class Image;

// One flying reward item: it bursts out from where it was won, settles, then travels on a
// curve to its counter. Positions are in the local space of the item's layer, so the layer's
// scale decides how far the burst and the curve reach on screen.
class StarEffect : public Component {
  public:
    static constexpr float TurnSpeed = 60;        // degrees per second about the depth axis
    static constexpr float BurstTime = 0.2f;      // grow to BurstSize
    static constexpr float BurstMoveTime = 0.3f;  // the move out to PosSpawn, over burst + settle
    static constexpr float SettleTime = 0.1f;     // shrink back to scale
    static constexpr float BurstSize = 1.5f;
    static constexpr float BurstSpread = 1.5f;
    static constexpr float MaxTravelTime = 0.9f;
    static constexpr float MinTravelTime = 0.5f;
    static constexpr float TravelSpeed = 3;  // travel time = distance / TravelSpeed, capped
    static constexpr int CurveOffset = 100;  // control point offset in [-100, 100)

    bool IsScale = false;   // burst
    bool IsScale2 = false;  // settle
    bool IsRun = false;     // travel, once burst and settle are over
    float TimeAdd = 0;
    float TimeFinish = 0.2f;
    int32_t AddCoin = 0;  // added to the displayed coin balance on arrival
    int32_t AddHammer = 0;
    int32_t AddSpawn = 0;
    int32_t AddHand = 0;
    Vec3 FirstPos{};
    Vec3 PosSpawn{};
    Vec3 PosEnd{};
    Vec3 TrungGian{};  // control point of the travel curve
    int32_t TypeObject = 0;
    float scale = 1;

    // The item's picture; may be null.
    Image* Icon = nullptr;

    // Launches towards a world-space destination carrying an amount.
    void MoveCurve(const Vec3& destination, int32_t addCoin);
    void MoveCurveHammer(const Vec3& destination, int32_t addHammer);
    void MoveCurveSpawn(const Vec3& destination, int32_t addSpawn);
    void MoveCurveHand(const Vec3& destination, int32_t addHand);

    bool InFlight() const { return IsScale || IsScale2 || IsRun; }

    void Update(float dt) override;

  private:
    void Launch(const Vec3& destination);
    Routine BeginFlight(Vec3 destination);
    void SetSize(float size);
    void UpdateBurst(float dt);
    void UpdateSettle(float dt);
    void UpdateTravel(float dt);
    void Land();
};

}  // namespace hexolo
