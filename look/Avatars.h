#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hexolo {

// The avatar pictures a player's AvatarId picks from; the first is the default face.
namespace Avatars {

const std::vector<std::string>& Sprites();
// The picture of `avatarId`; the default one for an id outside the list.
const std::string& SpriteFor(int32_t avatarId);

}  // namespace Avatars
}  // namespace hexolo
