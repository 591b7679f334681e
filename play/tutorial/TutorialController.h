#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"

namespace hexolo {

class Object;
class World;
class HasAlpha;

// The first level's guide: a dotted path from a tray slot to its target cell and a hand that
// fades in on the first segment, glides along the dots at constant speed, fades out on the
// last segment, pauses and starts over.
class TutorialController : public Component {
  public:
    static TutorialController* Instance;

    static constexpr int PathSamples = 50;
    static constexpr float DotSpacing = 0.2f;
    static constexpr float FirstWait = 2.f;
    static constexpr float MinPause = 0.5f;
    static constexpr float MaxPause = 1.f;

    std::function<Object*(World&, Object* parent)> ImagePoint;
    // The scene's holder of the dots and the hand, and the dots made for the current path; weak,
    // as the level's world objects may go before the tutorial.
    Handle<Object> ParentPoint;
    std::vector<Handle<Object>> ListPoint;
    Handle<Object> HandTut;
    HasAlpha* ImageHand = nullptr;  // the hand's look (on the hand), whose alpha fades; optional
    int32_t IndexHand = 0;
    float TimeHand = 0;
    float TimeHandEnd = 0;
    float VelocityHand = 2.f;
    float TimeWait = FirstWait;
    float TimeFade = 0;
    float TimeEndFade = 0;
    bool FadeIn = false;
    bool FadeOut = false;
    float TimeMove = 0;
    Vec3 TrungGian;

    TutorialController();
    ~TutorialController() override;

    void Update(float dt) override;

    void CreatePoint(Object* StartPos, Object* EndPos);
    void ShowPoint();
    void HidePoint();
    void StopTutorial();

  private:
    // Time the hand takes over segment `index` (dot index to index + 1); 0 when there is none.
    float SegmentTime(int32_t index) const;
    void SetHandAlpha(float alpha);
    void RunFades(float dt);
    void MoveHand(float dt);
};

}  // namespace hexolo
