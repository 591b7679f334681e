#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hexolo {

// The information page of a collection picture: the site's address (a setting) followed by
// "/Hexolo/collection", the picture's number counted from 1 and ".html".
std::string CollectionInfoUrl(std::string_view siteAddress, int32_t idPicture);

}  // namespace hexolo
