#pragma once

#include <optional>
#include <string_view>

#include "net/connection/CSocketSettings.h"

namespace hexolo {

// "HOST:PORT" (an IPv6 address in brackets: "[::1]:4446") as connection settings, or nothing
// when the text is not of that form or the port is not 1-65535.
std::optional<CSocketSettings> ParseServerAddress(std::string_view text);

}  // namespace hexolo
