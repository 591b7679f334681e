/*
 * Builds the settings panel from shared widgets and fills in the controller's scene pointers on
 * the way, so the controller can drive the icons, the fade and the name field without knowing the
 * layout. Both the panel and the level's overlay make their rows through SwitchRow, which writes
 * the icon objects back into the controller's fields, a separate set for each place. The button
 * actions hold a plain pointer to the controller, so it must live as long as they can be pressed.
 * Build has to run before the controller's Start, which uses these pointers.
 */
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

// One row of a settings panel: a caption on the left and a switch button with its two icons on
// the right. Captions are sized to stay on one line.
Object* SwitchRow(World& world, Object* box, float width, std::string name, std::string caption,
                  float y, std::function<void()> onClick, Object** on, Object** off) {
    constexpr float kSwitchWidth = 150, kMargin = 60;
    // The 30 is the gap between caption and switch. For a width of 860 the caption gets 860 - 120
    // - 150 - 30 = 560 and spans x from -370 to 190; the switch spans 220 to 370, which leaves the
    // margin of 60 to the panel's edge at 430.
    const float captionWidth = width - 2 * kMargin - kSwitchWidth - 30;
    Text* label = W::AddText(W::Rect(world, name + "Caption", box, kCentre, {captionWidth, 90},
                                     {-width / 2 + kMargin + captionWidth / 2, y}),
                             std::move(caption), kBodySize);
    label->Alignment = TextAnchor::MiddleLeft;
    label->Bold = true;
    Button* button =
        W::AddButton(world, "Button" + name, box, kCentre, {kSwitchWidth, 90},
                     {width / 2 - kMargin - kSwitchWidth / 2, y}, "", kButton, std::move(onClick));
    // Both icons sit on the one button; the controller's ShowIcons later leaves just one of them
    // active.
    SwitchIcons(world, &button->Owner(), on, off);
    return &button->Owner();
}

}  // namespace

void Build(World& world, SettingController& settings, Object* canvas) {
    constexpr Vec2 kSize{860, 1300};
    const W::PopupParts popup = W::Popup(world, "PanelSetting", canvas, kSize, "SETTINGS");
    // The controller fades this group and switches its owner object on and off.
    settings.CanvasGroup = popup.Group;
    Object* box = popup.Box;

    RectTransform* field = W::Rect(world, "TextName", box, kCentre, {600, 110}, {0, 430});
    W::AddImage(field, kBar);
    auto* input = field->Owner().AddComponent<InputField>();
    input->TextComponent = W::AddText(W::Full(world, "Text", &field->Owner()), "", 48);
    input->TextComponent->RichText = false;  // a name is shown as typed
    input->Placeholder = W::AddText(W::Full(world, "Placeholder", &field->Owner()), "NAME", 48,
                                    Color::White().WithAlpha(0.4f));
    settings.TextName = input;

    // The button actions outlive this call, so they capture this pointer by value.
    SettingController* s = &settings;
    // On and Off are the addresses of the controller's icon fields, so SwitchRow can fill them. A
    // new switch needs a row here and also a line in the controller's ShowIcons.
    struct Row {
        const char* Name;
        const char* Caption;
        void (SettingController::*OnClick)();
        Object** On;
        Object** Off;
    };
    const Row rows[] = {
        {"Sound", "SOUND", &SettingController::OnButtonSound, &s->ObjectSoundOn,
         &s->ObjectSoundOff},
        {"Music", "MUSIC", &SettingController::OnButtonMusic, &s->ObjectMusicOn,
         &s->ObjectMusicOff},
        {"Vibration", "VIBRATION", &SettingController::OnButtonVibration, &s->ObjectVibrationOn,
         &s->ObjectVibrationOff},
        {"Symbols", "COLOUR SYMBOLS", &SettingController::OnButtonColourSymbols,
         &s->ObjectSymbolsOn, &s->ObjectSymbolsOff},
        {"Motion", "REDUCED MOTION", &SettingController::OnButtonReducedMotion, &s->ObjectMotionOn,
         &s->ObjectMotionOff},
    };
    // Row centres run 290, 180, 70, -40, -150. Rows are 90 high, so a step of 110 leaves 20
    // between them, and the last one ends at -195, above the privacy button's top edge at -315.
    float y = 290;
    for (const Row& row : rows) {
        // The handler is copied into the action because `rows` is gone by the time the button is
        // pressed.
        SwitchRow(
            world, box, kSize.x, row.Name, row.Caption, y, [s, f = row.OnClick] { (s->*f)(); },
            row.On, row.Off);
        y -= 110;
    }
    W::WideButton(world, "ButtonChinhSach", box, {0, -370}, {600, 110}, "PRIVACY POLICY", kButton,
                  "eye", [s] { s->OnButtonChinhSach(); });
    W::WideButton(world, "ButtonBack", box, {0, -510}, {600, 110}, "BACK", kGold, "check",
                  [s] { s->OnButtonBack(); });
    // The corner button does the same as BACK: a click sound, then the fade out.
    W::CloseButton(world, box, kButton, [s] { s->OnButtonBack(); });

    // Placed on the canvas instead of in the panel's box; the controller raises it when hiding
    // starts and drops it in DoneHide.
    settings.Che = W::Blocker(world, canvas, "CheSetting");
}

// The level's own settings overlay carries the second set of sound and vibration switches,
// captioned as on the home screen's panel.
void BuildOverlaySwitches(World& world, SettingController& settings, Object* box, float width,
                          float top) {
    SettingController* s = &settings;
    // The handlers are the ones the home panel uses, and ShowIcons redraws both sets, so a flip in
    // either place shows in the other.
    SwitchRow(
        world, box, width, "Sound", "SOUND", top, [s] { s->OnButtonSound(); }, &s->ObjectSoundOn1,
        &s->ObjectSoundOff1);
    // One row lower, by the same step of 110 as on the home panel.
    SwitchRow(
        world, box, width, "Vibration", "VIBRATION", top - 110, [s] { s->OnButtonVibration(); },
        &s->ObjectVibrationOn1, &s->ObjectVibrationOff1);
}

}  // namespace hexolo::SettingsScreen
