#pragma once

#include <cstdint>
#include <optional>

#include "services/ads/PluginController.h"
#include "services/remote/RemoteConfigSource.h"

namespace hexolo {

// The five tuning values the remote configuration may change, each stored under its key and
// carried by the ad controller. Numbers are cut toward zero after they are brought into their
// range; a truth value is stored as 1 or 0.
struct RemoteSetting {
    const char* Key;
    bool Boolean;
    int32_t Default;
    double Min;
    double Max;
    bool NegativeIsOff;  // any negative number means off (-1)
    int32_t PluginController::*Field;

    // The value to apply, or nothing when `value` is no usable number (NaN, infinite, not a
    // number at all) or truth value.
    std::optional<int32_t> Sanitize(const ConfigValue& value) const;
};

// In the order the applied values are logged.
inline constexpr RemoteSetting RemoteSettings[] = {
    {"time_watchads", false, PluginController::DefaultTimeWatchAds, 0, 3600, false,
     &PluginController::time_watchads},
    {"algorithm_type", false, 0, 0, 1, false, &PluginController::algorithm_type},
    {"ads_break", false, PluginController::DefaultAdsBreak, -1, 3600, true,
     &PluginController::ads_break},
    {"ads_resume", true, PluginController::DefaultAdsResume, 0, 1, false,
     &PluginController::ads_resume},
    {"next_game", false, 0, 0, 1, false, &PluginController::next_game},
};

// The setting of `key`; null for any other key.
const RemoteSetting* FindRemoteSetting(std::string_view key);

}  // namespace hexolo
