/*
 * Turns a picture id counted from 0 into a page address: id 0 gives "/Hexolo/collection1.html".
 */
#include "meta/collection/InfoPage.h"

namespace hexolo {

std::string CollectionInfoUrl(std::string_view siteAddress, int32_t idPicture) {
    return std::string(siteAddress) + "/Hexolo/collection" + std::to_string(idPicture + 1) +
           ".html";
}

}  // namespace hexolo
