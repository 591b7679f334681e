#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hexolo {

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view text);

// Number of characters (code points); each invalid byte counts as one.
size_t CountUtf8Characters(std::string_view text);

// Every invalid byte becomes U+FFFD, so the result is always valid UTF-8.
std::string SanitizeUtf8(std::string_view text);

// The longest prefix of at most maxBytes bytes that does not end inside a character.
std::string_view CutUtf8(std::string_view text, size_t maxBytes);

// One byte per character: ASCII characters stay, every other character (or invalid byte)
// becomes '?'.
std::string ToAscii(std::string_view text);

}  // namespace hexolo
