#pragma once

#include <memory>
#include <string>

#include "engine/render/Color.h"

namespace hexolo {

// Surface look of a mesh slot. Materials are shared: changing one changes every renderer
// that uses it (a highlight tint set before use, for example).
struct Material {
    std::string Name;
    Color BaseColor;           // the tintable colour property ("_BaseColor")
    float Emission = 0;        // 0..1: how much the face ignores lighting (glows)
};

using MaterialRef = std::shared_ptr<Material>;

inline MaterialRef MakeMaterial(std::string name, Color color, float emission = 0) {
    return std::make_shared<Material>(Material{std::move(name), color, emission});
}

}  // namespace hexolo
