#pragma once

#include <string_view>

namespace hexolo {

class KeyValueStore;

// A stored integer read within [min, max]. A value outside it (an edited or damaged store) is
// logged and taken as the nearest bound, so no formula ever sees it; an absent key gives
// defaultValue.
int ReadIntInRange(const KeyValueStore& store, std::string_view key, int defaultValue, int min,
                   int max);

}  // namespace hexolo
