// Renames and avatar changes through the account and its pop-ups, with the server's replies fed
// to the handler directly.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "net/account/AvatarCatalogue.h"
#include "net/account/AvatarPicture.h"
#include "net/account/PopupNotification.h"
#include "net/account/PopupReAvatar.h"
#include "net/account/PopupRename.h"
#include "net/account/PopupWaiting.h"
#include "net/protocol/messages/AccountMessages.h"
#include "tests/net/account/AccountFixture.h"

namespace hexolo::testing {
namespace {

class RenameAvatarTest : public AccountFixture {
  protected:
    void SetUp() override {
        AccountFixture::SetUp();
        // The name and the avatar are stored before the account is built. "Robin" and 2 are the
        // unchanged values that the tests compare with after a refusal, a timeout or a request
        // still waiting for its reply.
        store.SetString(UserController::KeyUserName, "Robin");
        store.SetInt(UserController::KeyAvatarId, 2);
        Build();
    }

    // Returns the name of every captured rename request, oldest first. Comparing the whole list
    // also catches a request sent twice.
    std::vector<std::string> RenamesSent() const {
        std::vector<std::string> names;
        for (const CPacket& packet : Sent(CCommon::MT_RENAME))
            names.push_back(Decode<RenameRequest>(packet).UserName);
        return names;
    }

    // Looks at the pop-up's own active flag and not at its alpha, so a pop-up that is merely
    // transparent still counts as shown.
    static bool Shown(const Component* popup) { return popup->Owner().ActiveSelf(); }
    // A hidden notification gives an empty string, so text left over from an earlier notice is not
    // mistaken for a new one.
    std::string Notice() const {
        return Shown(PopupNotification::Instance)
                   ? PopupNotification::Instance->TextContent->GetText()
                   : std::string();
    }
};

TEST_F(RenameAvatarTest, TheRenameCheckSendsOnlyNamesOfThreeToTenCharacters) {
    struct Case {
        std::string name;
        bool sent;
        std::string notice;
    };
    // The limits are tried from both sides: 2 characters are refused and 3 sent, 10 are sent and
    // 11 refused. "Ngọc Anh" has 8 characters in 10 bytes and passes both the character and the
    // byte limit.
    const Case cases[] = {
        {"Robin", false, ""},  // the current name: nothing at all
        {"abcdefghijk", false, "Name must not exceed 10 characters!"},
        {"ab", false, "Name must have 3 or more characters!"},
        {"abc", true, ""},
        {"abcdefghij", true, ""},
        {"Ngọc Anh", true, ""},
        // Seven characters, but 21 bytes: the wire field holds 20.
        {"€€€€€€€", false, "Name must not exceed 10 characters!"},
    };
    for (const Case& c : cases) {
        // One account serves all the cases, so requests and pop-ups left from the previous name
        // are cleared before the next is tried.
        sent.clear();
        PopupNotification::Instance->Owner().SetActive(false);
        user->Rename(c.name);
        EXPECT_EQ(RenamesSent(),
                  c.sent ? std::vector<std::string>{c.name} : std::vector<std::string>{})
            << c.name;
        EXPECT_EQ(Notice(), c.notice) << c.name;
        // The waiting overlay must appear exactly when a request went out, since only then is
        // there a reply to wait for.
        EXPECT_EQ(Shown(PopupWaiting::Instance), c.sent) << c.name;
        PopupWaiting::Instance->Owner().SetActive(false);
    }
    // Several names were sent but no reply was fed in, so the stored name has not moved.
    EXPECT_EQ(store.GetString(UserController::KeyUserName), "Robin");
}

TEST_F(RenameAvatarTest, TheNameIsStoredOnlyWhenTheServerConfirmsIt) {
    user->Rename("Sparrow");
    ASSERT_TRUE(Shown(PopupWaiting::Instance));
    // A refusal closes the overlay just as a confirmation does, but leaves the old name in the
    // store.
    Receive(RenameReply{});
    StepSeconds(0.5f);
    EXPECT_FALSE(Shown(PopupWaiting::Instance));
    EXPECT_EQ(store.GetString(UserController::KeyUserName), "Robin");

    user->Rename("Sparrow");
    Receive(RenameReply{CCommon::RESULT_OK, "Sparrow"});
    StepSeconds(0.5f);
    EXPECT_FALSE(Shown(PopupWaiting::Instance));
    EXPECT_EQ(store.GetString(UserController::KeyUserName), "Sparrow");
    EXPECT_EQ(host.NameFieldText, "Sparrow");  // the settings panel's field follows
}

TEST_F(RenameAvatarTest, TheWaitingOverlayHidesItselfWhenNoReplyComes) {
    user->Rename("Sparrow");
    PopupWaiting& waiting = *PopupWaiting::Instance;
    // The angle is read before any time passes, so that a later difference proves the picture is
    // turning.
    const float turnBefore = waiting.ImageRotate->LocalEulerAngles().z;
    StepSeconds(1.f);
    EXPECT_TRUE(Shown(&waiting));
    EXPECT_NE(waiting.ImageRotate->LocalEulerAngles().z, turnBefore);
    // Together with the second already run, this goes one second past TimeHide.
    StepSeconds(waiting.TimeHide);
    EXPECT_FALSE(Shown(&waiting));
    EXPECT_EQ(store.GetString(UserController::KeyUserName), "Robin");
}

TEST_F(RenameAvatarTest, TheRenamePopupSendsAGoodNameAfterHidingAtOnce) {
    PopupRename& popup = *PopupRename::Instance;
    popup.Show();
    StepSeconds(0.5f);
    EXPECT_EQ(popup.InputField->GetText(), "Robin");
    popup.InputField->SetText("ab");
    // "ab" fails the pop-up's own check, so it stays open for another try and nothing reaches the
    // account.
    popup.OnButtonRename();
    Step(2);
    EXPECT_TRUE(Shown(&popup));
    EXPECT_TRUE(RenamesSent().empty());
    EXPECT_EQ(Notice(), "");  // the pop-up's own check says nothing

    popup.InputField->SetText("Sparrow");
    popup.OnButtonRename();
    // The button makes the pop-up invisible at once, but the request follows only in the next
    // frames. That is why the list is still empty here and holds "Sparrow" after two steps.
    EXPECT_EQ(popup.Group().Alpha, 0.f);
    EXPECT_TRUE(RenamesSent().empty());
    Step(2);
    EXPECT_FALSE(Shown(&popup));
    EXPECT_EQ(RenamesSent(), std::vector<std::string>{"Sparrow"});
}

TEST_F(RenameAvatarTest, ANameIsShownAsTypedNotAsMarkup) {
    EXPECT_FALSE(PopupRename::Instance->InputField->TextComponent->RichText);
}

TEST_F(RenameAvatarTest, TheAvatarPopupHighlightsOneChoiceAndSendsOnlyAChange) {
    PopupReAvatar& popup = *PopupReAvatar::Instance;
    // There is one item for each picture in the catalogue, and the test below relies on index 5
    // holding the item with id 5.
    ASSERT_EQ(popup.AvatarList.size(), static_cast<size_t>(AvatarCatalogue::Count()));
    popup.Show();
    StepSeconds(0.5f);
    // Collects every highlighted id and not just the first, so a list of one proves that the
    // earlier choice was switched off.
    const auto highlighted = [&popup] {
        std::vector<int32_t> on;
        for (const ItemAvatar* item : popup.AvatarList)
            if (item->Selected->ActiveSelf()) on.push_back(item->Id);
        return on;
    };
    EXPECT_EQ(highlighted(), std::vector<int32_t>{2});
    // The choice is still the stored avatar 2, so confirming it has nothing to send.
    popup.OnButtonConfirm();
    Step(2);
    EXPECT_TRUE(Sent(CCommon::REPLACE_AVATAR).empty());

    popup.Show();
    StepSeconds(0.5f);
    popup.AvatarList[5]->OnButtonSelect();
    EXPECT_EQ(popup.IdSelect, 5);
    EXPECT_EQ(highlighted(), std::vector<int32_t>{5});
    popup.OnButtonConfirm();
    Step(2);
    const std::vector<CPacket> requests = Sent(CCommon::REPLACE_AVATAR);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(Decode<ReAvatarRequest>(requests[0]).AvatarId, 5);
    EXPECT_TRUE(Shown(PopupWaiting::Instance));
    EXPECT_EQ(store.GetInt(UserController::KeyAvatarId), 2);  // not before the server says so

    Receive(ReAvatarReply{CCommon::RESULT_OK, 5});
    StepSeconds(0.5f);
    EXPECT_EQ(store.GetInt(UserController::KeyAvatarId), 5);
    EXPECT_FALSE(Shown(PopupWaiting::Instance));
}

TEST_F(RenameAvatarTest, ARefusedAvatarChangeStoresNothing) {
    // Goes straight to the handler without the pop-up, so only the treatment of the reply is
    // tested.
    user->Handler().RequestReAvatar(7);
    Receive(ReAvatarReply{});
    StepSeconds(0.5f);
    EXPECT_EQ(store.GetInt(UserController::KeyAvatarId), 2);
    EXPECT_FALSE(Shown(PopupWaiting::Instance));
}

TEST_F(RenameAvatarTest, TheMessagePopupHidesAfterTwoAndAHalfSeconds) {
    PopupNotification::Instance->Show("Hello");
    // 2.4 seconds is just short of the 2.5 the message stays. The next half second brings the
    // total to 2.9, past the end.
    StepSeconds(2.4f);
    EXPECT_TRUE(Shown(PopupNotification::Instance));
    StepSeconds(0.5f);
    EXPECT_FALSE(Shown(PopupNotification::Instance));
}

TEST_F(RenameAvatarTest, AnAvatarIdWithNoPictureShowsTheDefaultOne) {
    AvatarPicture* picture = AvatarPicture::Create(world(), "Avatar", nullptr, {}, 100);
    // 3 is an ordinary id and Count() - 1 the last one that has a picture.
    for (const int32_t id : {3, AvatarCatalogue::Count() - 1}) {
        picture->SetAvatar(id);
        EXPECT_EQ(picture->Shown(), id);
    }
    // Count() is the first id past the end and -1 the last before the start. Such ids must fall
    // back to the default picture and not index outside the catalogue.
    for (const int32_t id : {-1, AvatarCatalogue::Count(), 1000000}) {
        picture->SetAvatar(id);
        EXPECT_EQ(picture->Shown(), AvatarCatalogue::DefaultId) << id;
    }
}

}  // namespace
}  // namespace hexolo::testing
