/*
 * Turns a raw configuration value into the integer a setting stores, and finds settings by key.
 */
#include "services/remote/RemoteSettings.h"

#include <algorithm>
#include <cmath>

namespace hexolo {

std::optional<int32_t> RemoteSetting::Sanitize(const ConfigValue& value) const {
    if (Boolean) {
        const std::optional<bool> truth = value.Boolean();
        if (!truth) return std::nullopt;
        return *truth ? 1 : 0;
    }
    const std::optional<double> number = value.Number();
    // The clamp does not stop NaN, and casting that to an integer is undefined.
    if (!number || !std::isfinite(*number)) return std::nullopt;
    // Must precede the cut below, which would turn -0.5 into 0 instead of -1.
    if (NegativeIsOff && *number < 0) return -1;
    return static_cast<int32_t>(std::trunc(std::clamp(*number, Min, Max)));
}

const RemoteSetting* FindRemoteSetting(std::string_view key) {
    for (const RemoteSetting& setting : RemoteSettings)
        if (key == setting.Key) return &setting;
    return nullptr;
}

}  // namespace hexolo
