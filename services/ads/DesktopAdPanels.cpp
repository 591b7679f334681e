/*
 * Draws the desktop ad network's state and sends presses back to it, keeping no ad state of its
 * own beyond what it drew last. Each Update() asks the provider what is on show, fills in a pitch
 * when that changes, then sets visibility and countdown. Full-screen ads step through the pitches
 * in turn, and the banner borrows the one that is next.
 */
#include "services/ads/DesktopAdPanels.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/ads/DesktopAdProvider.h"
#include "services/ads/PluginController.h"

namespace hexolo {

const DesktopAdPanels::Pitch DesktopAdPanels::Pitches[] = {
    {"pencil", "COLOUR THE COLLECTION",
     "Every level you win pays pencils. Spend them to colour a new picture.",
     "Win levels, earn pencils, colour pictures"},
    {"star", "SPIN THE LUCKY WHEEL", "Every five wins turn the wheel for coins and boosters.",
     "Five wins, one spin"},
    {"heart", "KEEP YOUR STREAK", "Win in a row and collect the streak's milestone rewards.",
     "Win in a row for bigger rewards"},
    {"hammer", "BOOSTERS HELP", "Hammer a stack, swap two of them or deal a new tray.",
     "Hammer, swap or deal a new tray"},
    {"coin", "CLIMB THE SEASON", "Every win counts in this season's tournament ranking.",
     "Every win counts in the ranking"},
};
// Counted here, where the array's size is known; the header declares it without one.
const size_t DesktopAdPanels::PitchCount = std::size(Pitches);

namespace {

// Rounds up, so 4.2 shows as 5 and 0 appears only when the time has run out.
int WholeSeconds(float seconds) {
    return static_cast<int>(std::ceil(std::max(0.f, seconds)));
}

// Touches the object only on a real change, so calling it every frame does not activate it again
// and again.
void SetShown(Object* object, bool shown) {
    if (object != nullptr && object->ActiveSelf() != shown) object->SetActive(shown);
}

}  // namespace

DesktopAdProvider* DesktopAdPanels::Provider() {
    const PluginController* plugin = PluginController::Instance;
    // The cast gives null for another network, which Update() treats like having none.
    return plugin != nullptr ? dynamic_cast<DesktopAdProvider*>(plugin->Provider()) : nullptr;
}

void DesktopAdPanels::Update(float /*dt*/) {
    const DesktopAdProvider* ads = Provider();
    const std::optional<AdFormat> showing = ads != nullptr ? ads->Showing() : std::nullopt;
    // Acts on the change alone, so the pitch stays the same for as long as the ad is up. The step
    // from an ad to nothing is recorded too, which lets a later ad of the same format count as
    // new.
    if (showing != shown_) {
        if (showing) {
            FullScreen& panel = *showing == AdFormat::Rewarded ? Rewarded : Interstitial;
            ShowPitch(panel, nextPitch_);
            nextPitch_ = (nextPitch_ + 1) % PitchCount;
        }
        shown_ = showing;
    }
    SetShown(Interstitial.Root, showing == AdFormat::Interstitial);
    SetShown(Rewarded.Root, showing == AdFormat::Rewarded);
    // A format on show implies that ads is not null, so the dereference holds.
    if (showing == AdFormat::Interstitial) ShowCountdown(Interstitial, *ads, *showing);
    if (showing == AdFormat::Rewarded) ShowCountdown(Rewarded, *ads, *showing);

    const bool banner = ads != nullptr && ads->BannerShown();
    if (banner && !bannerShown_) {
        // nextPitch_ is read but not advanced, so the next full-screen ad shows this same pitch.
        // The texts are set only when the banner appears and stay until it is hidden and shown
        // again.
        const Pitch& pitch = Pitches[nextPitch_];
        if (BannerTitle != nullptr) BannerTitle->SetText(pitch.Title);
        if (BannerText != nullptr) BannerText->SetText(pitch.Tagline);
    }
    bannerShown_ = banner;
    SetShown(Banner, banner);
}

void DesktopAdPanels::ShowPitch(FullScreen& panel, size_t pitch) {
    const Pitch& p = Pitches[pitch % PitchCount];
    if (panel.Icon != nullptr) panel.Icon->Sprite = p.Icon;
    if (panel.Title != nullptr) panel.Title->SetText(p.Title);
    if (panel.Body != nullptr) panel.Body->SetText(p.Body);
}

void DesktopAdPanels::ShowCountdown(FullScreen& panel, const DesktopAdProvider& ads,
                                    AdFormat format) {
    const DesktopAdSettings& settings = ads.Settings();
    // Must match the length SecondsLeft() counts from, or the bar would not run from empty to
    // full. With 5 seconds and 2 left, the fill is 1 - 2/5 = 0.6; a length of zero shows a full
    // bar.
    const float length =
        format == AdFormat::Rewarded ? settings.RewardedSeconds : settings.InterstitialCloseAfter;
    const float left = ads.SecondsLeft();
    if (panel.Progress != nullptr)
        panel.Progress->FillAmount = length > 0 ? std::clamp(1 - left / length, 0.f, 1.f) : 1;
    // The interstitial's number goes blank at the moment its close button appears.
    if (panel.Count != nullptr) {
        const std::string seconds = std::to_string(WholeSeconds(left));
        if (format == AdFormat::Rewarded)
            panel.Count->SetText("Reward in " + seconds + " s");
        else
            panel.Count->SetText(ads.CanClose() ? "" : seconds);
    }
    if (panel.Close != nullptr) SetShown(&panel.Close->Owner(), ads.CanClose());
}

void DesktopAdPanels::OnButtonClose() {
    if (DesktopAdProvider* ads = Provider()) ads->Close();
}

void DesktopAdPanels::OnButtonAd() {
    if (DesktopAdProvider* ads = Provider()) ads->Click();
}

}  // namespace hexolo
