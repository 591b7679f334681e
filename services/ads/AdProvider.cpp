/*
 * Gives each ad format its lowercase name, and "?" for a value outside the enum.
 */
#include "services/ads/AdProvider.h"

namespace hexolo {

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
    }
    return "?";
}

}  // namespace hexolo
