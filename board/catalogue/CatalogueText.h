#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hexolo {

// data/maps.txt and data/levels.txt verbatim, embedded by the build (generated source).
extern const char kMapCatalogueText[];
extern const char kLevelCatalogueText[];

// One record per line; a final line break ends the last record rather than starting another.
std::vector<std::string> SplitCatalogueLines(std::string_view text);

}  // namespace hexolo
