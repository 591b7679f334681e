#pragma once

#include "engine/ui/Panel.h"

namespace hexolo {

class InputField;

// The rename pop-up: a name field with rename and close buttons.
class PopupRename : public Panel {
  public:
    static PopupRename* Instance;

    hexolo::InputField* InputField = nullptr;

    PopupRename();
    ~PopupRename() override;

    // Fills the field with the stored name and fades in.
    void Show() override;
    // With a name of 3 to 10 characters (20 bytes at most): hides at once, then sends it.
    void OnButtonRename();
    void OnButtonClose();
};

}  // namespace hexolo
