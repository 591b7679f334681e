/*
 * Fills the booster notice from a table keyed by level while its fade-in starts. Continue hides it
 * with no action of its own, so the work after closing is left to AfterHide, which the base runs
 * one frame after the fade-out.
 */
#include "play/notices/NotificationNewBooster.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/GameController.h"

namespace hexolo {

namespace {

struct BoosterText {
    int32_t Level;
    const char* Title;
    const char* Description;
    size_t Icon;
};

constexpr BoosterText kBoosters[] = {
    {2, "HAMMER", "Tap any stack to\nclear it", 0},
    {4, "SWAP", "Move and replace a tile stack on the board", 1},
    {7, "REFRESH", "Refresh tray to get new stack options", 2},
};

void SetLabel(Text* label, std::string text) {
    if (label != nullptr) label->SetText(std::move(text));
}

}  // namespace

void NotificationNewBooster::Show(int32_t Level) {
    FadeIn(FadeTime);
    // Level counts from 0: 2 shows as LEVEL 3 and picks the HAMMER row.
    SetLabel(TextLevel, "LEVEL " + std::to_string(Level + 1));
    // A level without a row changes only the level label; title, description and icon keep what
    // they had.
    for (const BoosterText& booster : kBoosters) {
        if (booster.Level != Level) continue;
        SetLabel(TextTitle, booster.Title);
        SetLabel(TextDescription, booster.Description);
        if (ImageIcon != nullptr && booster.Icon < SpritesIcon.size())
            ImageIcon->Sprite = SpritesIcon[booster.Icon];
    }
}

void NotificationNewBooster::Hide(std::function<void()> actionDone) {
    FadeOut(std::move(actionDone), 0, FadeTime);
}

void NotificationNewBooster::AfterHide() {
    // The unlock flag is stored by now, so this load builds the level.
    if (GameController::Instance != nullptr) GameController::Instance->LoadMap();
}

}  // namespace hexolo
