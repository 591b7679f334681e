/*
 * Keeps sprites by name; adding a name again replaces its sprite, and lookups need no temporary
 * string.
 */
#include "engine/render/VectorSprite.h"

#include <utility>

namespace hexolo {

void VectorSpriteRegistry::Add(std::string name, VectorSprite sprite) {
    sprites_.insert_or_assign(std::move(name), std::move(sprite));
}

const VectorSprite* VectorSpriteRegistry::Find(std::string_view name) const {
    auto it = sprites_.find(name);
    // The pointer survives later additions of other names, because map nodes do not move.
    return it == sprites_.end() ? nullptr : &it->second;
}

}  // namespace hexolo
