// Driver commands for advertisements: how the desktop ad network answers, closing the ad on show
// early or letting its countdown run out, the panels' buttons, and the "ads" part of `state`.
#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "scene/GameScene.h"
#include "services/ads/DesktopAdPanels.h"
#include "services/ads/DesktopAdProvider.h"
#include "services/ads/PluginController.h"
#include "services/ads/WaitShowAds.h"
#include "sim/Commands.h"
#include "sim/JsonWriter.h"
#include "sim/SimArgs.h"
#include "sim/SimDriver.h"

namespace hexolo {

namespace {

// Lets a script steer the desktop ad network and read back what it does. The commands act on the
// network found through DesktopAdPanels, while the clocks and retry data come from
// PluginController. Both commands that end an ad take its format name first, close it or let it
// run out, then run frames until the controller is no longer busy, so the next command meets a
// settled game. A command whose needs are not met throws SimError; the `state` part copes with a
// missing controller or network instead.
PluginController& Plugin() {
    if (PluginController::Instance == nullptr) throw SimError{"the scene has no ad controller"};
    return *PluginController::Instance;
}

// The commands cannot work without the desktop network, so they stop with an error. WriteAds asks
// Provider() itself, because `state` must still answer when another network is in use.
DesktopAdProvider& Network() {
    DesktopAdProvider* ads = DesktopAdPanels::Provider();
    if (ads == nullptr) throw SimError{"the ad network is not the desktop's"};
    return *ads;
}

// An ad must be on show: the result of Showing() is dereferenced without a test, so callers check
// it first. The returned string is a copy the caller can keep after the ad has closed.
std::string ShowingName(const DesktopAdProvider& ads) {
    return std::string(AdFormatName(*ads.Showing()));
}

// One decimal is enough to follow the clocks, and keeps the report stable.
double Tenths(float seconds) {
    // 2.34 seconds become 23.4, round to 23 and give 2.3; a half rounds away from zero.
    return std::round(static_cast<double>(seconds) * 10) / 10;
}

void SetFill(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    SimArgs::Expect(command, 1, 1, "ads fill|none|fail|slow");
    const std::optional<AdFill> fill = ParseAdFill(command.Args[0]);
    if (!fill) throw SimError{"bad ad network answer: " + command.Args[0]};
    // Network() throws before the scene option below is written, so a command refused here leaves
    // the setting for later restarts as it was.
    Network().SetFill(*fill);
    driver.Scene().Options.Ads = *fill;  // kept over `restart`
    out.Key("ads").String(AdFillName(*fill));
}

// Frames until the ad controller has heard how the ad ended (and run what that set in motion).
void SettleAfterAd(SimDriver& driver) {
    const PluginController& plugin = Plugin();
    // Both formats are waited for, so callers need not say which kind of ad has just ended.
    driver.RunUntil([&] { return !plugin.RewardedBusy() && !plugin.InterstitialShowing(); });
    driver.Frame();
}

void CloseAd(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    SimArgs::Expect(command, 0, 0, "ad-close");
    DesktopAdProvider& ads = Network();
    if (!ads.Showing()) throw SimError{"no ad is on show"};
    // The name is taken while the ad is still up; after Close there may be nothing on show for
    // ShowingName to read.
    const std::string format = ShowingName(ads);
    // Close may refuse while the countdown runs. The message rounds the rest up, so 2.1 seconds
    // left reads as 3 and a script that waits that long is not too early.
    if (!ads.Close())
        throw SimError{"the interstitial can be closed in " +
                       std::to_string(static_cast<int>(std::ceil(ads.SecondsLeft()))) + " s"};
    SettleAfterAd(driver);
    out.Key("closed").String(format);
}

void FinishAd(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    SimArgs::Expect(command, 0, 0, "ad-finish");
    DesktopAdProvider& ads = Network();
    if (!ads.Showing()) throw SimError{"no ad is on show"};
    const std::string format = ShowingName(ads);
    // A rewarded ad ends by itself with its countdown; the interstitial's close button appears.
    const int frames = driver.RunUntil([&] { return !ads.Showing() || ads.SecondsLeft() <= 0; });
    // An ad that ended by itself is not closed again, because Showing() is tested first. One still
    // up at this point has to accept Close, otherwise the command fails.
    if (ads.Showing() && !ads.Close()) throw SimError{"the " + format + " did not end"};
    SettleAfterAd(driver);
    // The frame count covers the wait for the countdown only, not the frames SettleAfterAd ran.
    out.Key("finished").String(format).Key("frames").Int(frames);
}

// The caller passes `attempts` because the controller keeps the count in a separate field for each
// format, while State and RetryIn take the format as an argument.
void WriteSlot(JsonWriter& out, const char* name, const DesktopAdProvider* ads,
               const PluginController& plugin, AdFormat format, int32_t attempts) {
    // The network's state is cast to an index into this table, so the names must stay in the order
    // of that enum's values, and a new value needs a name here.
    static constexpr const char* kStates[] = {"idle", "loading", "loaded", "showing"};
    out.Key(name).BeginObject();
    out.Key("state").String(ads != nullptr ? kStates[static_cast<int>(ads->State(format))]
                                           : "idle");
    out.Key("retryAttempt").Int(attempts);
    const float retry = plugin.RetryIn(format);
    out.Key("retryIn");
    // A negative time is written as null, which keeps it apart from 0, a retry that is due now.
    if (retry < 0)
        out.Null();
    else
        out.Float(Tenths(retry));
    out.EndObject();
}

void WriteAds(const SimDriver& driver, JsonWriter& out) {
    const PluginController* plugin = PluginController::Instance;
    // Without a controller the whole "ads" key is left out of the report, rather than written as
    // null.
    if (plugin == nullptr) return;
    const DesktopAdProvider* ads = DesktopAdPanels::Provider();
    out.Key("ads").BeginObject();
    out.Key("network").String(ads != nullptr ? AdFillName(ads->Fill()) : "other");
    out.Key("ready").Bool(plugin->SdkReady());
    out.Key("latch").Bool(plugin->CanShowBreakAds);
    out.Key("timeCount").Float(Tenths(plugin->TimeCount));
    out.Key("timeCountBreak").Float(Tenths(plugin->TimeCountBreak));
    WriteSlot(out, "interstitial", ads, *plugin, AdFormat::Interstitial, plugin->retryAttempt);
    WriteSlot(out, "rewarded", ads, *plugin, AdFormat::Rewarded, plugin->retryAttemptReward);
    out.Key("break").Bool(WaitShowAds::Instance != nullptr && WaitShowAds::Instance->IsOnShow());
    out.Key("showing");
    // The keys secondsLeft and canClose exist only while an ad is on show; otherwise "showing" is
    // null and stands alone.
    if (ads != nullptr && ads->Showing()) {
        out.String(ShowingName(*ads));
        out.Key("secondsLeft").Float(Tenths(ads->SecondsLeft()));
        out.Key("canClose").Bool(ads->CanClose());
    } else {
        out.Null();
    }
    out.Key("banner").Bool(ads != nullptr && ads->BannerShown());
    out.Key("countAdsInter").Int(driver.GetWorld().Store().GetInt("CountAdsInter", 0));
    out.EndObject();
}

// The panels' buttons, for `button` and `where`.
void AddPanelButtons(SimDriver& driver) {
    World* world = &driver.GetWorld();
    // Builds a lookup that finds the panel by name each time it is called, so no panel pointer is
    // kept. It stores the bare `name` pointer, which is fine for the string literals below but not
    // for a temporary string's text.
    const auto panel = [world](const char* name) {
        return [world, name]() -> Object* { return world->Find(name); };
    };
    driver.AddButton("AdInterstitial.OnButtonClose", panel("AdInterstitial"), "ButtonClose");
    driver.AddButton("AdInterstitial.OnButtonAd", panel("AdInterstitial"), "ButtonAd");
    driver.AddButton("AdRewarded.OnButtonClose", panel("AdRewarded"), "ButtonClose");
    driver.AddButton("AdRewarded.OnButtonAd", panel("AdRewarded"), "ButtonAd");
}

}  // namespace

void RegisterAdCommands(SimDriver& driver) {
    SimDriver* d = &driver;
    driver.Register("ads", [d](const SimCommand& c, JsonWriter& o) { SetFill(*d, c, o); });
    driver.Register("ad-close", [d](const SimCommand& c, JsonWriter& o) { CloseAd(*d, c, o); });
    driver.Register("ad-finish", [d](const SimCommand& c, JsonWriter& o) { FinishAd(*d, c, o); });
    driver.AddState([d](JsonWriter& o) { WriteAds(*d, o); });
    AddPanelButtons(driver);
}

}  // namespace hexolo
