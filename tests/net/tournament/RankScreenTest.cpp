// The rank screen: what a list shows, whose row is whose, the spinner, and opening it again.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "net/account/AvatarPicture.h"
#include "tests/net/tournament/TournamentFixture.h"

namespace hexolo::testing {
namespace {

// Lists come from List(count, own): entry i scores 1000 - 10 * i, and own is the index of the
// player's entry. Without own, no entry belongs to the player.
class RankScreenTest : public TournamentFixture {};

// Every coin picture at or below an object.
void CollectCoins(const Object& object, std::vector<const Image*>& out) {
    const Image* image = object.GetComponent<Image>();
    if (image != nullptr && image->Sprite == "coin") out.push_back(image);
    for (const Object* child : object.Children()) CollectCoins(*child, out);
}

TEST_F(RankScreenTest, AListOfSevenShowsSevenRowsAndThePodium) {
    rank().Show();
    Receive(List(7, 5));
    EXPECT_EQ(RowsShown(), 7u);
    // The row objects exist whatever the length of the list; those it does not need are merely
    // hidden.
    for (size_t i = 7; i < RankController::ListRows; ++i) EXPECT_FALSE(Shown(rank().Items[i])) << i;
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rank().Top3[i]->TextName->GetText(), "Name" + std::to_string(i));
        EXPECT_EQ(rank().Top3[i]->TextCup->GetText(), std::to_string(1000 - 10 * i));
    }
    EXPECT_EQ(rank().Items[6]->TextRank->GetText(), "7");
    EXPECT_EQ(rank().Items[6]->TextName->GetText(), "Name6");
    // The own row: rank, stored name and the season score of the player's entry.
    EXPECT_EQ(rank().RankMe->TextRank->GetText(), "6");
    EXPECT_EQ(rank().RankMe->InputField->GetText(), "Robin");
    EXPECT_EQ(rank().RankMe->TextCup->GetText(), "950");
}

TEST_F(RankScreenTest, ThePlayersRowGetsThePlayersLook) {
    const RankLooks& looks = rank().Looks;
    struct Case {
        int row;
        bool rankColoured;  // ranks 4 and below colour their number too
    };
    // Row 3 is rank 4, the first whose number takes the player's colour. Row 1 is rank 2 and keeps
    // the rank colour it has.
    for (const Case& c : {Case{3, true}, Case{1, false}}) {
        Receive(List(7, c.row));
        const ItemRank& mine = *rank().Items[static_cast<size_t>(c.row)];
        // The row below belongs to someone else and shows that the player's look stays on one row.
        // It exists in both cases, as the list has seven.
        const ItemRank& other = *rank().Items[static_cast<size_t>(c.row + 1)];
        EXPECT_EQ(mine.ImageBoard->Tint, looks.SpriteBoardMe.Tint) << c.row;
        EXPECT_EQ(mine.ImageCup->Tint, looks.SpriteCupMe.Tint);
        EXPECT_EQ(mine.ImageCoin->Tint, looks.SpriteCoinMe.Tint);
        EXPECT_EQ(mine.TextName->Tint, looks.ColorMe);
        EXPECT_EQ(mine.TextRank->Tint, c.rankColoured ? looks.ColorMe : mine.RankColor);
        EXPECT_EQ(other.ImageBoard->Tint, looks.SpriteBoardNormal.Tint);
        EXPECT_EQ(other.TextName->Tint, looks.ColorNormal);
    }
}

// The coin picture carries its own gold; a tint would turn it bronze.
TEST_F(RankScreenTest, CoinsKeepTheirOwnGoldOnTheScreenItsRowsAndTheRewardPopUp) {
    rank().Show();
    Receive(List(7, 1));
    // Stops the test here if there is no pop-up, because its owner is needed below.
    ASSERT_NE(RankSuccess::Instance, nullptr);
    std::vector<const Image*> coins;
    CollectCoins(rank().Owner(), coins);
    CollectCoins(RankSuccess::Instance->Owner(), coins);
    // A lower bound lets more coin pictures be added later, and it keeps the loop below from
    // passing on an empty collection.
    EXPECT_GE(coins.size(), 7u + 2u);  // the rows, the wallet and the reward
    for (const Image* coin : coins) EXPECT_EQ(coin->Tint, Color::White()) << coin->Owner().Name;
}

TEST_F(RankScreenTest, EachRowTellsTheCoinsItsRankPays) {
    Receive(List(22, 0));
    // The rows sit at the edges of the steps: row 9 is rank 10, the last to pay 60, row 19 is rank
    // 20, the last to pay at all, and row 20 is rank 21, which shows neither text nor picture.
    const std::pair<size_t, const char*> coins[] = {{0, "200"}, {1, "160"}, {2, "120"}, {3, "60"},
                                                    {9, "60"},  {10, "20"}, {19, "20"}, {20, ""}};
    for (const auto& [row, text] : coins) {
        EXPECT_EQ(rank().Items[row]->TextCoin->GetText(), text) << row;
        EXPECT_EQ(rank().Items[row]->ImageCoin->Owner().ActiveSelf(), row < 20) << row;
    }
}

TEST_F(RankScreenTest, AShortListClearsThePodiumPlacesItLeavesEmpty) {
    // Fills all three podium places first, so that the shorter list has something to clear.
    Receive(List(7, 0));
    Receive(List(2, 0));
    EXPECT_EQ(RowsShown(), 2u);
    EXPECT_EQ(rank().Top3[2]->TextName->GetText(), "");
    EXPECT_EQ(rank().Top3[2]->TextCup->GetText(), "");
    EXPECT_FALSE(rank().Top3[2]->Filled->ActiveSelf());
    EXPECT_TRUE(rank().Top3[1]->Filled->ActiveSelf());
}

TEST_F(RankScreenTest, AListWithoutThePlayerIsNotShownAndIsDueAgain) {
    for (const GetRankTournamentReply& reply : {List(5), List(0)}) {
        // Takes the due mark away first, so that finding it set below can only be the work of the
        // list just received.
        user->Tournament().SetIsRequestEvent(false);
        Receive(reply);
        EXPECT_EQ(RowsShown(), 0u);
        EXPECT_TRUE(user->Tournament().ListRankData().empty());
        EXPECT_TRUE(user->Tournament().IsRequestEvent());
    }
}

// With no account yet the stored id is empty; a server row with an empty id is not the player.
TEST_F(RankScreenTest, AnEmptyAccountIdMatchesNobody) {
    store.SetString(UserController::KeyUserId, "");
    GetRankTournamentReply reply = List(3);
    // Two empty ids are equal as strings, so a plain comparison would take this row for the
    // player's.
    reply.Ranks[1].UserId = "";
    Receive(reply);
    EXPECT_EQ(RowsShown(), 0u);
    EXPECT_FALSE(ItemRank::IsMe(reply.Ranks[1]));
}

TEST_F(RankScreenTest, NamesAreShownAsPlainText) {
    GetRankTournamentReply reply = List(3, 0);
    reply.Ranks[1].RealName = "<size=90>Big</size>";
    Receive(reply);
    const Text& name = *rank().Items[1]->TextName;
    EXPECT_FALSE(name.RichText);
    ASSERT_EQ(name.Lines().size(), 1u);
    // The whole name, tags included, is one piece of text on one line; with rich text on, the size
    // tag would be applied instead of shown.
    EXPECT_EQ(name.Lines()[0][0].Text, "<size=90>Big</size>");
    EXPECT_FALSE(rank().Top3[1]->TextName->RichText);
    EXPECT_FALSE(rank().RankMe->TextName->RichText);
}

TEST_F(RankScreenTest, AvatarIdsShowTheirPictureAndUnknownOnesTheDefault) {
    GetRankTournamentReply reply = List(3, 0);
    reply.Ranks[1].AvatarId = 4;
    // No picture has this id, so the row falls back to picture 0.
    reply.Ranks[2].AvatarId = 9999;
    Receive(reply);
    EXPECT_EQ(rank().Items[1]->ImageAvatar->Shown(), 4);
    EXPECT_EQ(rank().Items[2]->ImageAvatar->Shown(), 0);
}

TEST_F(RankScreenTest, TheOwnRowPastTheListReads50Plus) {
    // 51 is the first rank past the list and loses its exact number, while 50 still shows it.
    rank().RankMe->ShowMe(51, "Robin", 3);
    EXPECT_EQ(rank().RankMe->TextRank->GetText(), "50+");
    rank().RankMe->ShowMe(50, "Robin", 3);
    EXPECT_EQ(rank().RankMe->TextRank->GetText(), "50");
}

TEST_F(RankScreenTest, ARenameAndAnAvatarChangeReachTheOwnRowItsListRowAndPodium) {
    // Index 1 puts the player among the top three, so each change has three places to reach.
    Receive(List(7, 1));
    store.SetString(UserController::KeyUserName, "Sparrow");
    // The refresh takes no name: it reads the stored one, so the store has to be written first.
    user->RefreshName();
    EXPECT_EQ(rank().RankMe->InputField->GetText(), "Sparrow");
    EXPECT_EQ(rank().Items[1]->TextName->GetText(), "Sparrow");
    EXPECT_EQ(rank().Top3[1]->TextName->GetText(), "Sparrow");
    store.SetInt(UserController::KeyAvatarId, 7);
    user->RefreshAvatar();
    EXPECT_EQ(rank().RankMe->ImageAvatar->Shown(), 7);
    EXPECT_EQ(rank().Items[1]->ImageAvatar->Shown(), 7);
    EXPECT_EQ(rank().Top3[1]->ImageAvatar->Shown(), 7);
    // Another player's row must not follow the change.
    EXPECT_EQ(rank().Items[0]->ImageAvatar->Shown(), 0);
}

TEST_F(RankScreenTest, TheSpinnerShowsWhileTheListIsAskedForAndHidesItselfAfter15Seconds) {
    EnterSeason();
    rank().Show();
    Step(3);
    ASSERT_EQ(Sent(CCommon::MT_GET_RANK_TOURNAMENT).size(), 1u);
    EXPECT_TRUE(rank().IsLoading());
    Receive(List(3, 0));
    EXPECT_FALSE(rank().IsLoading());

    // Passing true asks at once, even though the list has just arrived. Nothing answers this
    // request, so the spinner has to end by itself: still there after 14.5 seconds, gone after
    // 15.5.
    user->RequestGetListRanks(true);
    EXPECT_TRUE(rank().IsLoading());
    StepSeconds(14.5f);
    EXPECT_TRUE(rank().IsLoading());
    StepSeconds(1.f);
    EXPECT_FALSE(rank().IsLoading());
}

TEST_F(RankScreenTest, AListTooLongForItsMessageIsDroppedAfterTheSpinnerHides) {
    EnterSeason();
    user->RequestGetListRanks(true);
    CPacket packet;
    // At 41 bytes an entry, 1000 entries would need 41000 bytes, and the message buffer has 8192.
    packet.Create(CCommon::MT_GET_RANK_TOURNAMENT);
    packet.WriteInt(1000);  // far more entries than a message can hold
    user->Handler().OnReceive(packet);
    // An unreadable answer also ends the spinner, well before its 15 seconds are over.
    EXPECT_FALSE(rank().IsLoading());
    EXPECT_EQ(RowsShown(), 0u);
}

// Until the login, opening the screen waits; opening it again does not add another wait.
TEST_F(RankScreenTest, ShowingTheScreenAgainKeepsOneWaitForTheLogin) {
    rank().Show();
    Step();
    // Counted after the first Show and a step, so the wait it started is already in the number.
    const size_t routines = world().Routines().Count();
    for (int i = 0; i < 5; ++i) {
        rank().Show();
        Step();
    }
    EXPECT_EQ(world().Routines().Count(), routines);
    EXPECT_TRUE(rank().WaitingForLogin());
    EXPECT_EQ(RowsShown(), 0u);

    EnterSeason();
    Step(2);
    EXPECT_FALSE(rank().WaitingForLogin());
    // Six calls to Show lead to a single request once the login is there.
    EXPECT_EQ(Sent(CCommon::MT_GET_RANK_TOURNAMENT).size(), 1u);
}

TEST_F(RankScreenTest, TheListIsAskedForOnlyWhenDueOrAskedNow) {
    EnterSeason();
    user->RequestGetListRanks(false);
    // Entering the season does not make the list due by itself.
    EXPECT_TRUE(Sent(CCommon::MT_GET_RANK_TOURNAMENT).empty());
    StepSeconds(300.5f, 0.25f);  // the request pacing marks the list as due
    user->RequestGetListRanks(false);
    EXPECT_EQ(Sent(CCommon::MT_GET_RANK_TOURNAMENT).size(), 1u);
    // The request before this one used up the due mark, so asking again sends nothing.
    user->RequestGetListRanks(false);
    EXPECT_EQ(Sent(CCommon::MT_GET_RANK_TOURNAMENT).size(), 1u);
}

TEST_F(RankScreenTest, TheCountdownWritesTheRemainingTimeEverySecond) {
    // One second later 90061 remain: 86400 + 3600 + 60 + 1, which reads as one day, one hour, one
    // minute and one second.
    EnterSeason(5, 90062);
    Receive(List(3, 0));
    // Two clocks are moved. The remaining time is measured on the steady clock, while StepSeconds
    // runs the frames that write the text; 1.05 seconds is just enough for the next write.
    steady.Advance(std::chrono::seconds(1));
    StepSeconds(1.05f);
    EXPECT_EQ(rank().TextTimeRemain->GetText(), "1D 01:01:01");
    // Uses up the last 90061 seconds, so nothing remains and the text changes to its final word.
    steady.Advance(std::chrono::seconds(90061));
    StepSeconds(1.05f);
    EXPECT_EQ(rank().TextTimeRemain->GetText(), "Finished");
}

TEST_F(RankScreenTest, TheOwnNameFieldRunsTheRenameCheck) {
    InputField& field = *rank().RankMe->InputField;
    rank().Show();
    Step(2);
    field.ActivateInputField();
    field.SetText("ab");
    field.Submit();
    EXPECT_TRUE(Sent(CCommon::MT_RENAME).empty());
    EXPECT_EQ(field.GetText(), "ab");  // the player's text stays
    field.ActivateInputField();
    field.SetText("Sparrow");
    field.Submit();
    EXPECT_EQ(Sent(CCommon::MT_RENAME).size(), 1u);
}

}  // namespace
}  // namespace hexolo::testing
