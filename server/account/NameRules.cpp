/*
 * Checks a display name from the cheapest test to the character count, which runs only on text
 * already known to be valid UTF-8.
 */
#include "server/account/NameRules.h"

#include <algorithm>

#include "net/protocol/CCommon.h"
#include "net/protocol/Utf8.h"

namespace hexolo::server {
namespace {

constexpr size_t kMinCharacters = 3;
constexpr size_t kMaxCharacters = 10;

bool IsControl(char c) {
    // Where char is signed, bytes of multi-byte characters are negative and would pass for control
    // characters without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

}  // namespace

bool IsValidDisplayName(std::string_view name) {
    if (name.size() > static_cast<size_t>(CCommon::MAX_REALNAME_LENGTH)) return false;
    if (!IsValidUtf8(name)) return false;
    if (std::any_of(name.begin(), name.end(), IsControl)) return false;
    const size_t characters = CountUtf8Characters(name);
    return characters >= kMinCharacters && characters <= kMaxCharacters;
}

}  // namespace hexolo::server
