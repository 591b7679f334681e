#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Panel.h"

namespace hexolo {

class AvatarPicture;
class Object;
class PopupReAvatar;

// One choice of the avatar pop-up.
class ItemAvatar : public Component {
  public:
    int32_t Id = 0;
    AvatarPicture* ImageAvatar = nullptr;
    Object* Selected = nullptr;  // the highlight of the chosen one
    PopupReAvatar* Popup = nullptr;

    void OnButtonSelect();
};

// The avatar pop-up: every avatar picture to choose from, the chosen one highlighted.
class PopupReAvatar : public Panel {
  public:
    static PopupReAvatar* Instance;

    std::vector<ItemAvatar*> AvatarList;
    int32_t IdSelect = 0;

    PopupReAvatar();
    ~PopupReAvatar() override;

    // Highlights the stored avatar and fades in.
    void Show() override;
    // Highlights the entry at position Id, and no other.
    void ShowItem(int32_t Id);
    // Hides at once, then sends the choice when it differs from the stored avatar.
    void OnButtonConfirm();
    void OnButtonClose();
};

}  // namespace hexolo
