/*
 * Draws one gallery cell from the collection's progress and opens the information page of a
 * finished picture. Both methods compare Id with UnlockPicture() each time they run and keep no
 * state of their own, so ShowItem has to be called again after progress changes.
 */
#include "meta/collection/ItemCollection.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "look/Palette.h"
#include "meta/collection/CollectionController.h"
#include "meta/settings/SoundController.h"

namespace hexolo {

namespace {

void SetShown(Object* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

}  // namespace

void ItemCollection::ShowItem() {
    const CollectionController* collection = CollectionController::Instance;
    if (collection == nullptr) return;
    const int32_t unlock = collection->UnlockPicture();
    // With UnlockPicture() at 3, ids 0 to 2 are finished, 3 is open and 4 onwards are locked.
    const bool finished = Id < unlock;
    const bool open = Id == unlock;
    SetShown(ObjectDone, finished);
    SetShown(ObjectDraw, finished || open);
    SetShown(ObjectLock, !finished && !open);
    const auto sprite = [&](const std::vector<std::string>& sprites) {
        // A picture without an entry in the list gets an empty sprite name instead of a read past
        // the end.
        return static_cast<size_t>(Id) < sprites.size() ? sprites[static_cast<size_t>(Id)]
                                                        : std::string{};
    };
    if (Background != nullptr && (finished || open))
        Background->Sprite =
            finished ? sprite(collection->SpriteDone) : sprite(collection->SpriteBackground);
    if (Frame != nullptr)
        Frame->Tint = finished ? Look::kGold : open ? Look::kButton : Look::kLocked;
}

void ItemCollection::ShowInfo() {
    CollectionController* collection = CollectionController::Instance;
    if (collection == nullptr || Id >= collection->UnlockPicture()) return;
    if (SoundController::Instance != nullptr) SoundController::Instance->PlaySoundClick();
    if (collection->OpenInfoPage) collection->OpenInfoPage(Id);
}

}  // namespace hexolo
