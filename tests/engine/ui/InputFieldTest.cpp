/*
 * Drives an InputField with simulated taps, typed text and key presses, and checks its text, its
 * focus and its end-of-edit event. Type and Key each run one frame after their input, so a check
 * sees the state after that frame. Each OnEndEdit call is appended to a shared list, which lets a
 * test tell an edit that ended once from one that ended twice.
 */
#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace hexolo::testing {
namespace {

class InputFieldTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        Image* box = ImageWidget("field", {0, 0}, {400, 100});
        field = box->Owner().AddComponent<InputField>();
        field->TextComponent = Widget("text", {}, {}, &box->Owner())->Owner().AddComponent<Text>();
        field->Placeholder =
            Widget("hint", {}, {}, &box->Owner())->Owner().AddComponent<Text>("Name");
        field->OnEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
    }
    void Type(std::string_view s) {
        events->TextInput(s);
        Step();
    }
    // The key is down for one frame and released without a frame of its own, so two calls in a row
    // count as two presses rather than one held key.
    void Key(Key k) {
        world().GetInput().PressKey(k);
        Step();
        world().GetInput().ReleaseKey(k);
    }

    InputField* field = nullptr;
    std::vector<std::string> ended;
};

// Text sent before the tap is dropped, not kept for later: the result is "abc", not "abcabc".
TEST_F(InputFieldTest, TypedTextNeedsFocus) {
    Type("abc");
    EXPECT_EQ(field->GetText(), "");
    Tap({540, 960});
    EXPECT_TRUE(field->IsFocused());
    Type("abc");
    EXPECT_EQ(field->GetText(), "abc");
    EXPECT_EQ(field->TextComponent->GetText(), "abc");
    EXPECT_FALSE(field->Placeholder->Owner().ActiveSelf());
}

TEST_F(InputFieldTest, BackspaceRemovesWholeCharacters) {
    Tap({540, 960});
    // The accented letter takes two bytes, so one Backspace must remove both. Removing one would
    // leave a broken UTF-8 sequence after the "n".
    Type("n\xC3\xA9");  // "né"
    Key(Key::Backspace);
    EXPECT_EQ(field->GetText(), "n");
    Key(Key::Backspace);
    Key(Key::Backspace);  // on empty text: nothing
    EXPECT_EQ(field->GetText(), "");
    EXPECT_TRUE(field->Placeholder->Owner().ActiveSelf());
}

// The first text is three code points in four bytes. One place of the four is left, so only the
// "c" of "cdef" gets in; a count of bytes would already be full.
TEST_F(InputFieldTest, CharacterLimitCountsCodePoints) {
    field->CharacterLimit = 4;
    Tap({540, 960});
    Type("ab\xC3\xA9");
    Type("cdef");
    // The literal is split because a hex escape takes in every hex digit that follows, and "c" is
    // one.
    EXPECT_EQ(field->GetText(),
              "ab\xC3\xA9"
              "c");
    // The limit also cuts text set from code.
    field->SetText("123456");
    EXPECT_EQ(field->GetText(), "1234");
}

TEST_F(InputFieldTest, ControlCharactersAndTagsAreNotSpecial) {
    Tap({540, 960});
    Type("a\nb\t<size=9>");
    EXPECT_EQ(field->GetText(), "ab<size=9>");
    EXPECT_FALSE(field->TextComponent->RichText);
}

TEST_F(InputFieldTest, EnterEndsTheEditOnce) {
    Tap({540, 960});
    Type("Kim");
    Key(Key::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Kim"});
    Key(Key::Return);
    Type("x");
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_EQ(field->GetText(), "Kim");
}

TEST_F(InputFieldTest, PressElsewhereEndsTheEditOnce) {
    Tap({540, 960});
    Type("Lee");
    Tap({540, 960});  // on the field again: still editing
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(ended.empty());
    Tap({100, 100});
    EXPECT_EQ(ended, std::vector<std::string>{"Lee"});
    Tap({100, 100});
    EXPECT_EQ(ended.size(), 1u);
}

// The second field sits 400 units above the first, so (540, 1360) is its centre. One tap there
// both ends the first edit and starts the second.
TEST_F(InputFieldTest, FocusMovesBetweenFields) {
    Image* other = ImageWidget("other", {0, 400}, {400, 100});
    auto* second = other->Owner().AddComponent<InputField>();
    Tap({540, 960});
    Type("a");
    Tap({540, 1360});
    EXPECT_EQ(ended, std::vector<std::string>{"a"});
    EXPECT_TRUE(second->IsFocused());
    EXPECT_EQ(events->Focused(), second);
    Type("b");
    EXPECT_EQ(second->GetText(), "b");
    EXPECT_EQ(field->GetText(), "a");
}

TEST_F(InputFieldTest, HidingTheFieldEndsTheEdit) {
    Tap({540, 960});
    Type("z");
    // No frame is run after this: the edit must end and the focus must clear within SetActive
    // itself.
    field->Owner().SetActive(false);
    EXPECT_EQ(ended, std::vector<std::string>{"z"});
    EXPECT_EQ(events->Focused(), nullptr);
}

TEST_F(InputFieldTest, NonInteractableFieldTakesNoFocus) {
    field->Interactable = false;
    Tap({540, 960});
    EXPECT_FALSE(field->IsFocused());
}

}  // namespace
}  // namespace hexolo::testing
