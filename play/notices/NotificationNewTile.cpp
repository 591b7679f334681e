/*
 * Sets the notice's icon and wording from the tile type as the fade-in starts.
 */
#include "play/notices/NotificationNewTile.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace hexolo {

void NotificationNewTile::Show(int32_t TypeTile) {
    FadeIn(FadeTime);
    // The index is the type, so 1 leaves only the second icon active. A type without an icon hides
    // them all, and the text below is wood's for anything but TypeIce.
    for (size_t i = 0; i < ObjectIcons.size(); ++i)
        if (ObjectIcons[i] != nullptr)
            ObjectIcons[i]->SetActive(static_cast<int32_t>(i) == TypeTile);
    const bool ice = TypeTile == TypeIce;
    if (TextTitle != nullptr) TextTitle->SetText(ice ? "ICE TILE" : "WOOD TILE");
    if (TextDescription != nullptr)
        TextDescription->SetText(ice ? "MERGE STACKS NEXT TO ICE TILES\nTO BREAK IT AND GET TO THE "
                                       "STACK INSIDE"
                                     : "MERGE STACKS NEXT TO WOOD TILES\nTO BREAK IT");
}

}  // namespace hexolo
