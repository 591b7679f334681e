/*
 * Splits the embedded map text on the first call and returns that same list afterwards.
 */
#include "board/catalogue/MapHexa.h"

#include "board/catalogue/CatalogueText.h"

namespace hexolo {

const std::vector<std::string>& MapHexa::ListMap() {
    static const std::vector<std::string> list = SplitCatalogueLines(kMapCatalogueText);
    return list;
}

}  // namespace hexolo
