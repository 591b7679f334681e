/*
 * Decides whether a login may be tried by comparing the store's failure counts with one limit,
 * over a window that ends at the current time.
 */
#include "server/account/LoginThrottle.h"

namespace hexolo::server {

LoginThrottle::LoginThrottle(ServerStore& store, const ServerClock& clock,
                             ThrottleSettings settings)
    : store_(store), clock_(clock), settings_(settings) {}

bool LoginThrottle::IsBlocked(std::string_view userId, std::string_view address) {
    const int64_t since = clock_.NowSeconds() - settings_.WindowSeconds;
    // The limit itself blocks: with MaxFailures at 100, the hundredth failure in the window shuts
    // out the next login.
    if (store_.CountAddressFailures(address, since) >= settings_.MaxFailures) return true;
    return !userId.empty() && store_.CountAccountFailures(userId, since) >= settings_.MaxFailures;
}

void LoginThrottle::RecordFailure(std::string_view userId, std::string_view address) {
    const int64_t now = clock_.NowSeconds();
    store_.RecordLoginFailure(userId, address, now, now - settings_.WindowSeconds);
}

}  // namespace hexolo::server
