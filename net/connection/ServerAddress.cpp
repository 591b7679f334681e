/*
 * Splits the text into host and port and fills the settings only when both halves pass.
 */
#include "net/connection/ServerAddress.h"

#include <charconv>

namespace hexolo {

std::optional<CSocketSettings> ParseServerAddress(std::string_view text) {
    // The last colon counts, so "[::1]:4446" splits into "[::1]" and "4446".
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    std::string_view host = text.substr(0, colon);
    const std::string_view portText = text.substr(colon + 1);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    if (host.empty() || host.find_first_of("[] \t") != std::string_view::npos) return std::nullopt;
    unsigned port = 0;
    const auto [end, error] =
        std::from_chars(portText.data(), portText.data() + portText.size(), port);
    // Parsing must use up the whole port text: "80x" yields 80 but stops at the x and is refused.
    if (error != std::errc() || end != portText.data() + portText.size() || port == 0 ||
        port > 65535) {
        return std::nullopt;
    }
    CSocketSettings settings;
    settings.Host = std::string(host);
    settings.Port = static_cast<uint16_t>(port);
    return settings;
}

}  // namespace hexolo
