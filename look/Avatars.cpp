/*
 * Turns an avatar id into a sprite name from one fixed, non-empty list.
 */
#include "look/Avatars.h"

namespace hexolo::Avatars {

const std::vector<std::string>& Sprites() {
    static const std::vector<std::string> sprites{"avatar"};
    return sprites;
}

const std::string& SpriteFor(int32_t avatarId) {
    const std::vector<std::string>& sprites = Sprites();
    // The sign test comes first, as a negative id cast to size_t turns huge.
    if (avatarId < 0 || static_cast<size_t>(avatarId) >= sprites.size()) return sprites.front();
    return sprites[static_cast<size_t>(avatarId)];
}

}  // namespace hexolo::Avatars
