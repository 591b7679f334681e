// Driver commands for the settings: `setting NAME on|off` flips a switch as its button does, the
// panel's buttons (and the home screen's gear) for `button`, and the "settings" part of `state`
// (the switches and whether the panel is open).
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "meta/home/HomeController.h"
#include "meta/settings/SettingController.h"
#include "sim/Commands.h"
#include "sim/JsonWriter.h"
#include "sim/SimArgs.h"
#include "sim/SimDriver.h"

namespace hexolo {

namespace {

// Ties a switch's command name to its stored value, its handler and its button. Value points to a
// static member, readable without a controller, while Flip is a member function and needs an
// instance. A value of 1 means on.
struct Switch {
    const char* Name;
    int32_t* Value;
    void (SettingController::*Flip)();
    const char* Button;
    const char* Handler;
};

// This table feeds the command, the state part and the button registration, so a new row reaches
// all three. The usage text in Setting() is separate and must be extended by hand.
const Switch kSwitches[] = {
    {"sound", &SettingController::Sound, &SettingController::OnButtonSound, "ButtonSound",
     "SettingController.OnButtonSound"},
    {"music", &SettingController::Music, &SettingController::OnButtonMusic, "ButtonMusic",
     "SettingController.OnButtonMusic"},
    {"vibration", &SettingController::Vibration, &SettingController::OnButtonVibration,
     "ButtonVibration", "SettingController.OnButtonVibration"},
    {"symbols", &SettingController::ColourSymbols, &SettingController::OnButtonColourSymbols,
     "ButtonSymbols", "SettingController.OnButtonColourSymbols"},
    {"motion", &SettingController::ReducedMotion, &SettingController::OnButtonReducedMotion,
     "ButtonMotion", "SettingController.OnButtonReducedMotion"},
};

// The panel is the object that owns the canvas group, not the controller's own object. Null stands
// for a missing controller as well as for a missing group.
Object* SettingsPanel() {
    const SettingController* settings = SettingController::Instance;
    return settings != nullptr && settings->CanvasGroup != nullptr ? &settings->CanvasGroup->Owner()
                                                                   : nullptr;
}

Object* HomeRoot() {
    return HomeController::Instance != nullptr ? &HomeController::Instance->Owner() : nullptr;
}

// setting sound|music|vibration|symbols|motion on|off
void Setting(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    constexpr const char* kUsage = "usage: setting sound|music|vibration|symbols|motion on|off";
    SimArgs::Expect(command, 2, 2, kUsage);
    const std::string& value = command.Args[1];
    if (value != "on" && value != "off") throw SimError{kUsage};
    SettingController* settings = SettingController::Instance;
    // Tested before the name, so in a scene without settings even an unknown switch gives this
    // message.
    if (settings == nullptr) throw SimError{"the scene has no settings"};
    for (const Switch& s : kSwitches) {
        if (command.Args[0] != s.Name) continue;
        const int32_t want = value == "on" ? 1 : 0;
        // The handler toggles and cannot be told a value, so it is called only when the stored
        // value differs. For "on" the wanted value is 1: a stored 0 is flipped, and a stored 1 is
        // left alone, where a call would turn the switch off.
        if (*s.Value != want) (settings->*s.Flip)();
        driver.Frame();
        // Reports the value read back after the frame, not the one asked for, so a flip that did
        // not take effect shows in the answer.
        out.Key(s.Name).Bool(*s.Value == 1);
        return;
    }
    // No row matched the name.
    throw SimError{kUsage};
}

// The values could be read without a controller, but the whole part is left out then, as there are
// no settings in the scene to describe. A missing panel is reported as closed.
void WriteSettings(JsonWriter& out) {
    if (SettingController::Instance == nullptr) return;
    out.Key("settings").BeginObject();
    for (const Switch& s : kSwitches) out.Key(s.Name).Bool(*s.Value == 1);
    const Object* panel = SettingsPanel();
    out.Key("panel").Bool(panel != nullptr && panel->ActiveSelf());
    out.EndObject();
}

}  // namespace

void RegisterSettingsCommands(SimDriver& driver) {
    SimDriver* d = &driver;
    driver.Register("setting", [d](const SimCommand& c, JsonWriter& o) { Setting(*d, c, o); });
    driver.AddButton("HomeController.OnButtonSetting", HomeRoot, "ButtonSetting");
    // The root is passed as a function and is looked up when called, so the panel may be created
    // later. The names come from the static table and outlive the registration.
    for (const Switch& s : kSwitches) driver.AddButton(s.Handler, SettingsPanel, s.Button);
    driver.AddButton("SettingController.OnButtonBack", SettingsPanel, "ButtonBack");
    driver.AddButton("SettingController.OnButtonChinhSach", SettingsPanel, "ButtonChinhSach");
    driver.AddState(WriteSettings);
}

}  // namespace hexolo
