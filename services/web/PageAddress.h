#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hexolo::PageAddress {

// Whether the page view loads `url` from the web ("http…") rather than from the app's own pages.
bool IsWebAddress(std::string_view url);

// The address with every byte that may not stand in one percent-encoded (spaces, quotes, angle
// brackets, control characters, bytes beyond ASCII); the reserved characters that give it its
// structure and escapes already made (%20) are kept, so an encoded address stays as it is.
std::string EncodeUrl(std::string_view url);

// "file://" and the absolute path with each byte other than letters, digits, "-._~" and "/"
// percent-encoded.
std::string FileUrl(const std::filesystem::path& file);

// A local page's path relative to its folder: leading '/' (the folder's root) dropped, "." and
// "a/.." folded. Nothing when it is empty, names a folder, holds a NUL, or climbs out ("..").
std::optional<std::filesystem::path> PagePath(std::string_view url);

}  // namespace hexolo::PageAddress
