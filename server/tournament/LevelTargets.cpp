/*
 * Scans the level catalogue line by line for its largest target and doubles that for the default
 * report limit; a line without a valid target is skipped.
 */
#include "server/tournament/LevelTargets.h"

#include <charconv>

namespace hexolo::server {
namespace {

// Used when the compiled-in catalogue has no valid target: the largest the catalogue had
// when this was written.
constexpr int32_t kFallbackTarget = 525;

// The number must fill the whole second field: "3;250;4" gives 250, while "3;250x;4", "3; 250;4"
// and "3;0;4" give nothing.
std::optional<int32_t> TargetOf(std::string_view record) {
    const size_t first = record.find(';');
    if (first == std::string_view::npos) return std::nullopt;
    std::string_view field = record.substr(first + 1);
    field = field.substr(0, field.find(';'));
    int32_t target = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), target);
    if (error != std::errc() || end != field.data() + field.size() || target <= 0) {
        return std::nullopt;
    }
    return target;
}

}  // namespace

std::optional<int32_t> LargestLevelTarget(std::string_view catalogue) {
    std::optional<int32_t> largest;
    while (!catalogue.empty()) {
        const size_t end = catalogue.find('\n');
        std::string_view line = catalogue.substr(0, end);
        catalogue = end == std::string_view::npos ? std::string_view{} : catalogue.substr(end + 1);
        // With Windows line ends, a target that closes its line would otherwise fail to parse.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (const std::optional<int32_t> target = TargetOf(line)) {
            if (!largest || *target > *largest) largest = target;
        }
    }
    return largest;
}

int32_t DefaultMaxScorePerReport() {
    // Worked out once, on the first call; the fallback gives 2 * 525 = 1050.
    static const int32_t bound = 2 * LargestLevelTarget(kLevelCatalogue).value_or(kFallbackTarget);
    return bound;
}

}  // namespace hexolo::server
