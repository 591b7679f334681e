/*
 * Reads an integer through the store interface and clamps it for the caller, leaving the stored
 * value as it is.
 */
#include "engine/store/RangedRead.h"

#include <algorithm>
#include <string>

#include "engine/platform/Log.h"
#include "engine/store/KeyValueStore.h"

namespace hexolo {

int ReadIntInRange(const KeyValueStore& store, std::string_view key, int defaultValue, int min,
                   int max) {
    const int value = store.GetInt(key, defaultValue);
    // Needs min <= max. The default is clamped too; with 1..5, a 9 is read as 5.
    const int kept = std::clamp(value, min, max);
    if (kept != value)
        Log::Error("store: '" + std::string(key) + "' holds " + std::to_string(value) +
                   ", outside " + std::to_string(min) + ".." + std::to_string(max) + "; read as " +
                   std::to_string(kept));
    return kept;
}

}  // namespace hexolo
