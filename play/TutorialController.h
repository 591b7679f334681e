#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace hexolo {

class Object;
class World;

// The first level's guide: a dotted path from a tray slot to its target cell and a hand icon.
// For now the path and the hand's placement; the hand's glide comes with the tutorial script.
class TutorialController : public Component {
  public:
    static TutorialController* Instance;

    static constexpr int PathSamples = 50;
    static constexpr float DotSpacing = 0.2f;

    std::function<Object*(World&, Object* parent)> ImagePoint;
    Object* ParentPoint = nullptr;
    std::vector<Object*> ListPoint;
    Object* HandTut = nullptr;
    float TimeWait = 2;
    Vec3 TrungGian;

    TutorialController();
    ~TutorialController() override;

    void CreatePoint(Object* StartPos, Object* EndPos);
    void ShowPoint();
    void HidePoint();
    void StopTutorial();
};

}  // namespace hexolo
