#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiPointerTarget.h"

namespace hexolo {

class Text;

// A one-line text entry. A click focuses it; typed text (TextInput, from the platform through
// the event system) is appended at the end, Backspace removes the last character, and the
// length is capped at CharacterLimit code points (0: no limit). Enter, a press elsewhere or
// DeactivateInputField ends the edit and raises OnEndEdit once with the text.
class InputField : public Component, public UiPointerTarget {
  public:
    Text* TextComponent = nullptr;  // shows the text
    Text* Placeholder = nullptr;    // shown while the text is empty
    int CharacterLimit = 0;
    bool Interactable = true;

    UiEvent<const std::string&> OnValueChanged;
    UiEvent<const std::string&> OnEndEdit;

    const std::string& GetText() const { return text_; }
    // Sets the text (cut to the limit) without raising OnEndEdit.
    void SetText(std::string text);

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void TextInput(std::string_view utf8);
    void Backspace();
    void Submit();

    void OnUiPointerUp(const PointerEvent& e) override;
    bool AcceptsPointer() const override;
    void OnDisable() override;

  private:
    void Refresh();
    void Changed();
    std::string text_;
    bool focused_ = false;
};

}  // namespace hexolo
