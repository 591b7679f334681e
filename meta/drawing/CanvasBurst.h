#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace hexolo {

class World;
class Object;

// A particle burst on a canvas, sized in reference units: each time it plays it scales its
// emitters to the canvas (whose world units are screen pixels), bursts and puts itself away.
class CanvasBurst : public Component {
  public:
    float Speed = 600;     // reference units per second, the fastest particle
    float Size = 20;       // reference units
    float Gravity = 1400;  // reference units per second squared, downwards

    // A burst of `count` particles in each of `colors` (one emitter each), idle until played.
    static Object* Make(World& world, std::string name, Object* parent, float duration,
                        std::initializer_list<Color> colors, int count, float lifetime, float speed,
                        float size);
    // Plays a burst made by Make (again, if it still runs).
    static void Play(Object* effect);

    void OnEnable() override;
};

}  // namespace hexolo
