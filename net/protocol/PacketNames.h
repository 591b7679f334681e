#pragma once

#include <cstdint>
#include <string>

namespace hexolo {

// A debugging aid: the name of a known message type, else its number as text.
std::string GetPacketName(int32_t id);

}  // namespace hexolo
