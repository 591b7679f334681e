#pragma once

#include <string_view>

namespace hexolo::server {

// A display name the server stores: 3 to 10 characters of valid UTF-8, at most 20 bytes (the
// field's width), no control characters.
bool IsValidDisplayName(std::string_view name);

}  // namespace hexolo::server
