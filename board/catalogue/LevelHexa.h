#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hexolo {

// The compiled-in level catalogue; list position = level index.
class LevelHexa {
  public:
    // Levels past the end of the list replay its last RepeatSpan records, in order.
    static constexpr int32_t RepeatSpan = 200;

    static const std::vector<std::string>& ListLevel();

    // Record index for a 0-based level: the level itself, less RepeatSpan while that is past the
    // end of the list. A negative level stays negative (no record).
    static int32_t RecordIndexForLevel(int32_t currentLevel);

    // The record for a 0-based level; empty when there is none, which no loader can parse.
    static std::string_view RecordForLevel(int32_t currentLevel);
};

}  // namespace hexolo
