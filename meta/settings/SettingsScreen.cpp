#include "meta/settings/SettingsScreen.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "meta/settings/SettingController.h"

namespace hexolo::SettingsScreen {

namespace W = Widgets;
using namespace Look;

namespace {

// An on and an off icon over a switch button: check for on, cross for off.
void SwitchIcons(World& world, Object* button, Object** on, Object** off) {
    *on = &W::AddIcon(world, button, "check", 70, kGold)->Owner();
    (*on)->Name = "On";
    *off = &W::AddIcon(world, button, "close", 70, Color::White())->Owner();
    (*off)->Name = "Off";
}

// One row of the settings panel: a caption and a switch button with its two icons.
Object* SwitchRow(World& world, Object* box, std::string name, std::string caption, float y,
                  std::function<void()> onClick, Object** on, Object** off) {
    W::AddText(W::Rect(world, name + "Caption", box, kCentre, {360, 90}, {-140, y}),
               std::move(caption), 46);
    Button* button = W::AddButton(world, "Button" + name, box, kCentre, {160, 100}, {200, y}, "",
                                  kButton, std::move(onClick));
    SwitchIcons(world, &button->Owner(), on, off);
    return &button->Owner();
}

}  // namespace

void Build(World& world, SettingController& settings, Object* canvas) {
    const W::PopupParts popup = W::Popup(world, "PanelSetting", canvas, {860, 1100}, "SETTINGS");
    settings.CanvasGroup = popup.Group;
    Object* box = popup.Box;

    RectTransform* field = W::Rect(world, "TextName", box, kCentre, {600, 110}, {0, 300});
    W::AddImage(field, kBar);
    auto* input = field->Owner().AddComponent<InputField>();
    input->TextComponent = W::AddText(W::Full(world, "Text", &field->Owner()), "", 48);
    input->TextComponent->RichText = false;  // a name is shown as typed
    input->Placeholder = W::AddText(W::Full(world, "Placeholder", &field->Owner()), "NAME", 48,
                                    Color::White().WithAlpha(0.4f));
    settings.TextName = input;

    SettingController* s = &settings;
    SwitchRow(
        world, box, "Sound", "SOUND", 140, [s] { s->OnButtonSound(); }, &s->ObjectSoundOn,
        &s->ObjectSoundOff);
    SwitchRow(
        world, box, "Music", "MUSIC", 10, [s] { s->OnButtonMusic(); }, &s->ObjectMusicOn,
        &s->ObjectMusicOff);
    SwitchRow(
        world, box, "Vibration", "VIBRATION", -120, [s] { s->OnButtonVibration(); },
        &s->ObjectVibrationOn, &s->ObjectVibrationOff);
    W::AddButton(world, "ButtonChinhSach", box, kCentre, {600, 110}, {0, -280}, "PRIVACY POLICY",
                 kButton, [s] { s->OnButtonChinhSach(); });
    W::AddButton(world, "ButtonBack", box, kCentre, {600, 110}, {0, -420}, "BACK", kGold,
                 [s] { s->OnButtonBack(); });
    Button* close = W::AddButton(world, "ButtonClose", box, {1, 1}, {90, 90}, {-50, -50}, "",
                                 kButton, [s] { s->OnButtonBack(); });
    W::AddIcon(world, &close->Owner(), "close", 60);

    settings.Che = W::Blocker(world, canvas, "CheSetting");
}

// The level's own settings overlay carries the second set of sound and vibration switches.
void BuildOverlaySwitches(World& world, SettingController& settings, Object* box) {
    SettingController* s = &settings;
    Button* sound = W::AddButton(world, "ButtonSound", box, kCentre, {200, 100}, {-120, -240}, "",
                                 kButton, [s] { s->OnButtonSound(); });
    SwitchIcons(world, &sound->Owner(), &s->ObjectSoundOn1, &s->ObjectSoundOff1);
    Button* vibration = W::AddButton(world, "ButtonVibration", box, kCentre, {200, 100},
                                     {120, -240}, "", kButton, [s] { s->OnButtonVibration(); });
    SwitchIcons(world, &vibration->Owner(), &s->ObjectVibrationOn1, &s->ObjectVibrationOff1);
}

}  // namespace hexolo::SettingsScreen
