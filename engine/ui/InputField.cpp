/*
 * Edits one UTF-8 string, text_, and pushes each change to the widgets that display it. Typing and
 * Backspace act only while focused_ is set. They and SetText finish in Changed, which refreshes
 * the display before raising OnValueChanged, so listeners find the widgets up to date. Focus is
 * held both here and in the event system, and the activate and deactivate methods change the two
 * together.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiEventSystem.h"

namespace hexolo {

namespace {

// Bytes of the first `count` code points.
size_t PrefixBytes(std::string_view s, size_t count) {
    // UTF-8 continuation bytes look like 10xxxxxx, so any other byte starts a code point. For "éa"
    // and a count of 1, the 'a' at index 2 is the second start, and 2 is returned.
    size_t seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (seen == count) return i;
            ++seen;
        }
    }
    return s.size();
}

}  // namespace

void InputField::SetText(std::string text) {
    if (CharacterLimit > 0) text.resize(PrefixBytes(text, static_cast<size_t>(CharacterLimit)));
    if (text == text_) {
        // The display is still refreshed, since TextComponent or Placeholder may have been
        // assigned after the text was set.
        Refresh();
        return;
    }
    text_ = std::move(text);
    Changed();
}

bool InputField::AcceptsPointer() const {
    return IsActiveAndEnabled() && Interactable && CanvasGroup::InteractableAbove(Owner());
}

void InputField::OnUiPointerUp(const PointerEvent& e) {
    const RectTransform* rt = Owner().GetComponent<RectTransform>();
    if (AcceptsPointer() && rt && rt->ContainsScreenPoint(e.Position)) ActivateInputField();
}

void InputField::ActivateInputField() {
    if (focused_ || !AcceptsPointer()) return;
    focused_ = true;
    if (UiEventSystem* es = UiEventSystem::Find(GetWorld())) es->SetFocus(this);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the calls below, so a nested call returns at the guard and OnEndEdit is not
    // raised twice.
    focused_ = false;
    if (UiEventSystem* es = UiEventSystem::Find(GetWorld()); es && es->Focused() == this)
        es->SetFocus(nullptr);
    OnEndEdit.Invoke(text_);
}

void InputField::TextInput(std::string_view utf8) {
    if (!focused_) return;
    size_t length = Utf8Length(text_);
    std::string added;
    for (size_t i = 0; i < utf8.size();) {
        size_t next = i + 1;
        while (next < utf8.size() && (static_cast<unsigned char>(utf8[next]) & 0xC0) == 0x80)
            ++next;
        // One line only: control characters (line breaks, tabs) are dropped.
        bool control = static_cast<unsigned char>(utf8[i]) < 0x20 || utf8[i] == 0x7f;
        if (!control) {
            // With a limit of 5 and 4 characters present, "a\nb" adds 'a', drops the line break
            // without counting it, and stops at 'b'.
            if (CharacterLimit > 0 && length >= static_cast<size_t>(CharacterLimit)) break;
            added.append(utf8.substr(i, next - i));
            ++length;
        }
        i = next;
    }
    if (added.empty()) return;
    text_ += added;
    Changed();
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    // Steps back to the lead byte so no partial character remains: "aé" is 3 bytes and is cut to
    // 1.
    size_t end = text_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
    text_.resize(end);
    Changed();
}

void InputField::Submit() {
    DeactivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::Changed() {
    Refresh();
    OnValueChanged.Invoke(text_);
}

void InputField::Refresh() {
    if (TextComponent) {
        TextComponent->RichText = false;  // a typed '<' is a character
        TextComponent->SetText(text_);
    }
    if (Placeholder) Placeholder->Owner().SetActive(text_.empty());
}

}  // namespace hexolo
