#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace hexolo::server {

// The game's level catalogue (data/levels.txt), compiled into the server. The server reads
// only each record's target score, with a parser of its own.
extern const char kLevelCatalogue[];

// The largest target score of the catalogue's records ("map;target;colours;cells..." one a
// line); nothing when no line has a valid target.
std::optional<int32_t> LargestLevelTarget(std::string_view catalogue);

// The largest score one report may add unless configured otherwise: twice the largest level
// target. A level's final score is below its target on a loss and the target plus what the
// winning placement's chain cleared beyond it on a win; a report does not say which level it
// is for, so one bound serves all levels.
int32_t DefaultMaxScorePerReport();

}  // namespace hexolo::server
