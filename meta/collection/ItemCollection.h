#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace hexolo {

class Image;
class Object;

// One picture of the gallery: a finished picture in colour with its mark, the open one in
// outline, a later one hidden behind its lock.
class ItemCollection : public Component {
  public:
    int32_t Id = 0;
    Image* Background = nullptr;   // the picture
    Object* ObjectDone = nullptr;  // the finished mark
    Object* ObjectDraw = nullptr;  // what shows the picture
    Object* ObjectLock = nullptr;  // what a later picture shows instead
    Image* Frame = nullptr;

    void ShowItem();
    // The information page of a finished picture.
    void ShowInfo();
};

}  // namespace hexolo
