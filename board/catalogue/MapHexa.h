#pragma once

#include <string>
#include <vector>

namespace hexolo {

// The compiled-in map catalogue; list position = map id.
class MapHexa {
  public:
    static const std::vector<std::string>& ListMap();
};

}  // namespace hexolo
