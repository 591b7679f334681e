#pragma once

#include <string>
#include <string_view>

#include "engine/input/Input.h"

namespace hexolo {

// Key names as tools and the driver write them: "A".."Z", "0".."9", "Space", "Return",
// "Escape", "Backspace", "Tab", "Delete", "Left", "Right", "Up", "Down", "F1".."F12",
// "LeftControl", "RightControl", "LeftShift", "RightShift", "LeftAlt", "RightAlt".
// Key::Unknown for any other text; letters are accepted in either case.
Key KeyFromName(std::string_view name);
std::string KeyName(Key key);

}  // namespace hexolo
