/*
 * Switches one tab between its selected and resting looks and times its notice bubble; scene
 * pointers left null are skipped.
 */
#include "meta/home/ItemBottom.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace hexolo {

void ItemBottom::SetIconY(float y) {
    if (Icon != nullptr) Icon->Owner().SetLocalPosition({0, y, 0});
}

void ItemBottom::ShowButton() {
    if (TextItem != nullptr) TextItem->SetActive(true);
    SetIconY(IconRaisedY);
    if (MyButton != nullptr) MyButton->Interactable = false;
    Log::Info("show: " + std::to_string(Id));
}

void ItemBottom::HideButton() {
    if (TextItem != nullptr) TextItem->SetActive(false);
    SetIconY(IconRestY);
    if (MyButton != nullptr) MyButton->Interactable = true;
    Log::Info("hide: " + std::to_string(Id));
}

void ItemBottom::ShowNoticeComming() {
    if (Notice != nullptr) Notice->SetActive(true);
    // Asking again while the bubble is up starts the two seconds over.
    TimeNotice = NoticeTime;
}

void ItemBottom::Update(float dt) {
    if (TimeNotice <= 0) return;
    TimeNotice -= dt;
    // Fires on the one frame that reaches zero; the test above stops later frames.
    if (TimeNotice <= 0 && Notice != nullptr) Notice->SetActive(false);
}

}  // namespace hexolo
