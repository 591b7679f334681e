// The collection in the whole scene: the stored milestones, the automatic claim as the screen
// opens, a tap on a milestone, the arrows, the gallery and the way back home.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "look/NoticeIcon.h"
#include "meta/collection/CollectionController.h"
#include "meta/collection/ItemCollection.h"
#include "meta/collection/RewardRow.h"
#include "meta/home/BottomPanelController.h"
#include "meta/home/HomeController.h"
#include "meta/wallet/CurrencyManager.h"
#include "services/web/WebviewCreate.h"
#include "tests/support/scene/GameFixture.h"

namespace hexolo::testing {
namespace {

class CollectionTest : public GameFixture {
  protected:
    // The app started again with `finished` pictures done, on the home screen.
    void LaunchWith(int finished) {
        store.SetInt("FirstOpen", 1);
        store.SetInt("UnlockPicture", finished);
        home().Launch();
        StepSeconds(0.5f);
    }
    // Builds a second scene over the same store, which is how these tests make the collection read
    // values they have just written. The old scene is torn down while its world still exists, and
    // world() is asked again after Restart. References taken from the old scene, such as wallet(),
    // must not be kept across this call.
    void Rebuild() {
        scene.TearDown(world());
        Restart();
        scene = GameScene::Build(world());
    }
    HomeController& home() { return *scene.Home; }
    CollectionController& collection() { return *scene.Collection; }
    CurrencyManager& wallet() { return *scene.Wallet; }
    // Reads the store and not the controller's own list, so a claim that was only made in memory
    // would show up as a difference.
    std::vector<int> Stored() { return store.GetIntArray(CollectionController::RewardKey); }
    bool Shown() { return collection().Owner().ActiveInHierarchy(); }
};

TEST_F(CollectionTest, WithNothingStoredTwelveMilestonesWaitUnclaimed) {
    EXPECT_EQ(collection().CollectionRewards.size(), 12u);
    EXPECT_EQ(Stored(), std::vector<int>(12, 0)) << "written back at creation";
    EXPECT_EQ(collection().PictureCount(), 30);
}

// The list is filled with zeros up to twelve entries: {1, 1} gains ten zeros. Fourteen entries
// stay fourteen, so no stored claim is dropped. Memory and store must agree afterwards, since the
// repaired list is written back.
TEST_F(CollectionTest, AShortStoredListIsPaddedAndALongOneKeptWhole) {
    const std::vector<int> longer(14, 1);
    const struct {
        std::vector<int> Stored, Expected;
    } cases[] = {
        {{1, 1}, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {longer, longer},
    };
    for (const auto& c : cases) {
        store.SetIntArray(CollectionController::RewardKey, c.Stored);
        Rebuild();
        EXPECT_EQ(collection().RewardCollection, c.Expected);
        EXPECT_EQ(Stored(), c.Expected);
    }
}

// Traces the automatic claims in time. The first comes once the fade and the first scroll are
// over, at about 0.4 s, and the next 0.6 s later, at about 1.0 s. The checks at 0.45 s, 0.95 s and
// 1.10 s stand on both sides of these moments, so a change to either delay needs new step lengths
// here.
TEST_F(CollectionTest, OpeningClaimsEveryDueMilestoneOneAfterAnotherAndOnlyOnce) {
    LaunchWith(2);  // milestones 0 (50 coins) and 1 (a hammer) are due
    const int hammers = wallet().CountSkillHammer;
    EXPECT_TRUE(home().NoticeCollection->Owner().ActiveSelf());
    home().OnButtonCollection();
    StepSeconds(0.3f + 0.1f + 0.05f);  // fade, first scroll
    // The store has the full credit at once, while wallet().Coin is the displayed number and
    // catches up as the coins land. Comparing the two shows that the payment doesn't wait for the
    // animation.
    EXPECT_EQ(store.GetInt("CurrencyCoin"), 50);
    EXPECT_LT(wallet().Coin, 50) << "the coins fly in from the reward row";
    EXPECT_EQ(wallet().CountSkillHammer, hammers) << "the second comes later";
    StepSeconds(0.5f);
    EXPECT_EQ(wallet().CountSkillHammer, hammers) << "0.6 s after the first";
    StepSeconds(0.15f);
    EXPECT_EQ(wallet().CountSkillHammer, hammers + 1);
    StepSeconds(1);
    EXPECT_EQ(Stored()[0], 1);
    EXPECT_EQ(Stored()[1], 1);
    EXPECT_EQ(Stored()[2], 0);
    EXPECT_FALSE(home().NoticeCollection->Owner().ActiveSelf());
    EXPECT_EQ(wallet().Coin, 50) << "every coin has landed";
    EXPECT_TRUE(Logged("id = 0"));
    EXPECT_TRUE(Logged("id = 1"));

    collection().Hide();
    StepSeconds(1);
    // Both flags are set by now, so a second opening finds nothing due. Two seconds are longer
    // than the whole first run of claims took.
    collection().Show();
    StepSeconds(2);
    EXPECT_EQ(store.GetInt("CurrencyCoin"), 50) << "reopening pays nothing more";
    EXPECT_EQ(wallet().CountSkillHammer, hammers + 1);
}

TEST_F(CollectionTest, AHammerMilestonePaysOneHammerAndNoCoins) {
    // Marks milestone 0 as claimed, which leaves the hammer as the only reward due with two
    // pictures done. Without this, its 50 coins would blur the check that a hammer milestone pays
    // no coins.
    store.SetIntArray(CollectionController::RewardKey, {1});
    Rebuild();
    LaunchWith(2);
    // Read after Rebuild and LaunchWith, because the wallet belongs to the new scene.
    const int hammers = wallet().CountSkillHammer;
    const int hands = wallet().CountSkillHand;
    collection().OnButtonClick(1);
    EXPECT_EQ(wallet().CountSkillHammer, hammers + 1);
    EXPECT_EQ(store.GetInt("CountSkillHammer"), hammers + 1);
    EXPECT_EQ(wallet().CountSkillHand, hands);
    EXPECT_EQ(store.GetInt("CurrencyCoin"), 0);
    EXPECT_EQ(wallet().StoredCoin(), 0);
}

TEST_F(CollectionTest, ATapOnAMilestoneNotReachedOrClaimedDoesNothing) {
    LaunchWith(1);
    collection().OnButtonClick(1);  // needs two pictures
    // The valid ids are 0 to 11, so 12 and -1 are the first ones outside on either side. They must
    // be ignored, without a write or an index out of range.
    collection().OnButtonClick(12);
    collection().OnButtonClick(-1);
    EXPECT_EQ(Stored(), std::vector<int>(12, 0));
    collection().OnButtonClick(0);
    EXPECT_EQ(wallet().StoredCoin(), 50);
    // The second tap meets a flag that is already set. The total stays 50, where a repeated
    // payment would make it 100.
    collection().OnButtonClick(0);
    EXPECT_EQ(wallet().StoredCoin(), 50);
}

TEST_F(CollectionTest, FinishingAPictureThatReachesAMilestoneShowsTheBadgeUntilClaimed) {
    LaunchWith(0);
    EXPECT_FALSE(home().NoticeCollection->Owner().ActiveSelf());
    // Raises the count from 0 to 1, which makes milestone 0 due. The badge has to follow at once,
    // without a new launch, and go out again with the claim.
    home().IncreaseUnlockPicture();
    EXPECT_TRUE(home().NoticeCollection->Owner().ActiveSelf());
    collection().OnButtonClick(0);
    EXPECT_FALSE(home().NoticeCollection->Owner().ActiveSelf());
}

TEST_F(CollectionTest, TheArrowsStopAtTheFirstAndTheLastMilestone) {
    LaunchWith(0);
    home().OnButtonCollection();
    StepSeconds(0.5f);
    EXPECT_FALSE(collection().ButtonPrev->Owner().ActiveSelf());
    EXPECT_TRUE(collection().ButtonNext->Owner().ActiveSelf());
    // Pressing back at index 0 must leave the index alone, even though the button is hidden: the
    // handler is called directly here, so the hidden button doesn't guard it.
    collection().OnButtonPrev();
    StepSeconds(0.2f);
    EXPECT_EQ(collection().IndexReward, 0);
    // Eleven presses lead from milestone 0 to 11, the last of twelve. The 0.2 s after each press
    // let its scroll finish before the next one.
    for (int i = 0; i < 11; ++i) {
        collection().OnButtonNext();
        StepSeconds(0.2f);
    }
    EXPECT_EQ(collection().IndexReward, 11);
    EXPECT_FALSE(collection().ButtonNext->Owner().ActiveSelf()) << "no next after the last";
    EXPECT_TRUE(collection().ButtonPrev->Owner().ActiveSelf());
    collection().OnButtonNext();
    StepSeconds(0.2f);
    EXPECT_EQ(collection().IndexReward, 11);
    EXPECT_FLOAT_EQ(collection().Scroll->Position(), 11);
}

TEST_F(CollectionTest, TheGalleryShowsFinishedOpenAndLaterPictures) {
    LaunchWith(2);
    home().OnButtonCollection();
    StepSeconds(0.5f);
    // With two pictures finished, 0 and 1 are done, 2 is the one being drawn, and 3 is still
    // locked. The three cards therefore sit on both edges of the open picture, where an off-by-one
    // error would show.
    const ItemCollection& finished = *collection().ItemCollections[1];
    const ItemCollection& open = *collection().ItemCollections[2];
    const ItemCollection& later = *collection().ItemCollections[3];
    EXPECT_TRUE(finished.ObjectDone->ActiveSelf());
    EXPECT_TRUE(finished.ObjectDraw->ActiveSelf());
    EXPECT_EQ(finished.Background->Sprite, "picture/01/done");
    EXPECT_FALSE(open.ObjectDone->ActiveSelf());
    EXPECT_TRUE(open.ObjectDraw->ActiveSelf());
    EXPECT_EQ(open.Background->Sprite, "picture/02/outline");
    EXPECT_FALSE(later.ObjectDone->ActiveSelf());
    EXPECT_FALSE(later.ObjectDraw->ActiveSelf());
    EXPECT_TRUE(later.ObjectLock->ActiveSelf());
}

TEST_F(CollectionTest, InfoPagesOpenOnlyForFinishedPictures) {
    LaunchWith(1);
    // Through the scene: the web page view shows the picture's page.
    collection().ItemCollections[0]->ShowInfo();
    ASSERT_NE(WebviewCreate::Instance, nullptr);
    // The page number is one higher than the picture's index: picture 0 opens collection1.html.
    EXPECT_NE(WebviewCreate::Instance->Url.find("/Hexolo/collection1.html"), std::string::npos)
        << WebviewCreate::Instance->Url;
    std::vector<int> opened;
    // Replaces the scene's own handler, so the calls can be counted without opening pages. It
    // receives the zero-based index. With one picture finished, card 1 is the open picture and
    // card 5 a locked one, and neither may get through.
    collection().OpenInfoPage = [&opened](int id) { opened.push_back(id); };
    collection().ItemCollections[0]->ShowInfo();
    collection().ItemCollections[1]->ShowInfo();
    collection().ItemCollections[5]->ShowInfo();
    EXPECT_EQ(opened, std::vector<int>{0});
}

// The gallery can be entered from the home screen's button, which leaves the home tab selected, or
// from the tab bar, which selects the collection tab. Closing must end on the home screen in both
// cases, and in the second it must also move the selection back to the home tab.
TEST_F(CollectionTest, ClosingGoesHomeFromTheAlbumButtonAndFromTheTab) {
    LaunchWith(0);
    home().OnButtonCollection();
    StepSeconds(0.5f);
    ASSERT_TRUE(Shown());
    EXPECT_FALSE(home().Owner().ActiveSelf());
    collection().OnButtonClose();
    StepSeconds(0.5f);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(home().Owner().ActiveSelf()) << "the home tab was still selected";

    BottomPanelController& tabs = *BottomPanelController::Instance;
    tabs.OnButtonSelectItem(BottomPanelController::TabCollection);
    StepSeconds(0.5f);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(tabs.IdSelect, BottomPanelController::TabCollection);
    EXPECT_TRUE(home().BottomPanel->ActiveInHierarchy()) << "the tab bar stays over the gallery";
    collection().OnButtonClose();
    StepSeconds(0.5f);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(home().Owner().ActiveSelf());
    EXPECT_EQ(tabs.IdSelect, BottomPanelController::TabHome);
}

}  // namespace
}  // namespace hexolo::testing
