// The drawing screen in the whole scene: pressing, holding, running out, finishing, restoring and
// the stored progress, on the real pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/drawing/DrawPen.h"
#include "meta/drawing/PictureView.h"
#include "meta/drawing/TextEffectDraw.h"
#include "tests/meta/drawing/DrawFixture.h"

namespace hexolo::testing {
namespace {

class DrawTest : public DrawFixture {};

TEST_F(DrawTest, PressingWithoutPencilsDoesNothing) {
    SetPencils(0);
    Open(0);
    ASSERT_TRUE(DrawShown());
    EXPECT_EQ(draw().ImageButton->Tint, draw().SpriteDisable.Tint);
    draw().PointDown();
    EXPECT_FALSE(draw().IsHold);
    // A full second of frames shows that the press wasn't merely delayed. The missing key proves
    // that nothing was written, not even a zero.
    StepSeconds(1);
    EXPECT_EQ(picture().CurrentPoint, 0);
    EXPECT_FALSE(store.HasKey("PointPicture0"));
}

TEST_F(DrawTest, HoldingSpendsOnePencilPerPointAndReleaseStoresBoth) {
    SetPencils(100);
    Open(0);
    EXPECT_EQ(draw().ImageButton->Tint, draw().SpriteUnPress.Tint);
    draw().PointDown();
    EXPECT_EQ(draw().ImageButton->Tint, draw().SpritePress.Tint);
    StepSeconds(3);
    // While the key is held, pencils and points change in memory only, and the store keeps the old
    // state of both. The difference is what UnsavedPencils reports: with 30 points drawn, the
    // store says 100, the wallet 70 and the surplus is 30. The release writes both sides and
    // brings it back to 0.
    EXPECT_EQ(store.GetInt("PencilCollect"), 100) << "spent in memory while held";
    const int points = picture().CurrentPoint;
    EXPECT_GT(points, 10);
    EXPECT_EQ(wallet().PencilCollect, 100 - points);
    EXPECT_EQ(draw().UnsavedPencils(), points) << "the store's surplus while held";
    EXPECT_FALSE(draw().Pen->Parked());
    draw().PointUp();
    EXPECT_EQ(draw().UnsavedPencils(), 0);
    EXPECT_EQ(store.GetInt("PencilCollect"), 100 - points);
    EXPECT_EQ(StoredPoints(0), points);
    EXPECT_TRUE(draw().Pen->Parked());
    // Checked on every part, since one that stayed in motion would go on filling after the
    // release.
    for (const ItemDraw* part : picture().items) EXPECT_FALSE(part->IsMove);
    EXPECT_EQ(draw().ImageButton->Tint, draw().SpriteUnPress.Tint);
}

TEST_F(DrawTest, RunningOutStoresZeroAndTheFirstTimeGoesHome) {
    SetPencils(20);
    Open(0);
    draw().PointDown();
    // Long enough to use up 20 pencils with the key still down. The stop and the write must both
    // come from running out, which is why PointUp follows only after the checks.
    StepSeconds(8);
    EXPECT_FALSE(draw().IsHold) << "drawing stops by itself";
    EXPECT_EQ(draw().UnsavedPencils(), 0);
    EXPECT_EQ(picture().CurrentPoint, 20);
    EXPECT_EQ(store.GetInt("PencilCollect"), 0);
    EXPECT_EQ(StoredPoints(0), 20) << "stored without waiting for the release";
    EXPECT_EQ(store.GetInt("FirstNoPointDraw"), 1);
    EXPECT_EQ(draw().ImageButton->Tint, draw().SpriteDisable.Tint);
    draw().PointUp();
    // FirstNoPointDraw was set by this run-out, so the trip home happens once. The second run-out
    // below waits even longer, 2 s, and must stay on the drawing screen.
    StepSeconds(1.5f);
    EXPECT_FALSE(DrawShown()) << "the first run-out goes home after a second";
    EXPECT_TRUE(home().Owner().ActiveInHierarchy());

    SetPencils(10);
    Open(0);
    EXPECT_EQ(picture().CurrentPoint, 20);
    Hold(4);
    EXPECT_EQ(StoredPoints(0), 30);
    StepSeconds(2);
    EXPECT_TRUE(DrawShown()) << "later run-outs stay";
}

// Whatever the frame length, every point is paid by a pencil, the part being drawn never takes
// more than its own points, and what is coloured never runs ahead of what was paid.
TEST_F(DrawTest, NoPointWithoutAPencilAndNoPartOverfills) {
    // The frame lengths run from a smooth 60 per second to a stuttering 3, where one frame may
    // cover several points. The pencil counts include 1, a few, and 95, which is just past the
    // first part's 93 points and so runs out right after a change of parts.
    for (const float dt : {1.f / 60.f, 0.1f, 1.f / 3.f}) {
        for (const int pencils : {1, 7, 95, 181}) {
            // Each round starts from an untouched picture. Otherwise the points of the round
            // before would be restored, and points plus pencils would no longer equal `pencils`.
            store.DeleteKey("PointPicture0");
            SetPencils(pencils);
            Open(0);
            draw().PointDown();
            // Ends when the pencils run out. The limit of 200 s of scene time only keeps a broken
            // stop from looping for ever.
            for (float t = 0; t < 200 && draw().IsHold; t += dt) {
                Step(1, dt);
                const int current = picture().CurrentPoint;
                ASSERT_GE(wallet().PencilCollect, 0);
                // Checked after every frame and not just at the end: a point may never exist, even
                // for one frame, without its pencil being taken.
                ASSERT_EQ(current + wallet().PencilCollect, pencils) << dt << " / " << pencils;
                for (const ItemDraw* part : picture().items) {
                    if (!part->IsMove) continue;
                    // CheckPoint counts from the start of the picture, so it is the total at which
                    // this part is full. A long frame must stop there and not push the surplus
                    // into the part.
                    ASSERT_LE(current, part->CheckPoint);
                    // TimePlusTotal is the drawing time spent on the part. With 3 points paid it
                    // may reach the time of 4 points, because the fourth is being drawn but isn't
                    // paid yet.
                    ASSERT_LE(
                        part->TimePlusTotal,
                        part->TimePerPoint * static_cast<float>(part->PointsDone(current) + 1) +
                            1e-3f)
                        << "the pen is at most one point ahead of what is paid";
                }
            }
            draw().PointUp();
            const ItemDraw* part = picture().CurrentPart();
            ASSERT_NE(part, nullptr);
            // While drawing, the colour may run up to one point ahead; once out of pencils, it has
            // to fall back to the paid share, or the player would see colour that is gone at the
            // next visit.
            EXPECT_LE(part->ImageFill->FillAmount,
                      static_cast<float>(part->PointsDone(picture().CurrentPoint)) /
                              static_cast<float>(part->TotalPoint) +
                          1e-4f)
                << dt << " / " << pencils << ": out of pencils, only what was paid is coloured";
            EXPECT_EQ(StoredPoints(0), pencils) << dt << " / " << pencils;
            Close();
        }
    }
}

TEST_F(DrawTest, ReenteringRestoresTheFillAndThePenLineFromThePoints) {
    SetPencils(1000);
    Open(0);
    Hold(19);  // past the sky, into the meadow
    const int points = StoredPoints(0);
    ItemDraw& meadow = *picture().items[1];
    // Guards the test itself: the meadow must be partly done, since an empty or a full part would
    // restore correctly by accident. CheckPoint minus TotalPoint is the total at which the part
    // begins.
    ASSERT_GT(points, meadow.CheckPoint - meadow.TotalPoint);
    ASSERT_LT(points, meadow.CheckPoint);
    // The reference to the meadow stays valid over Close and Open, but its values are rebuilt, so
    // the pen's line is copied first.
    const int index = meadow.Index;
    Close();
    Open(0);
    EXPECT_EQ(picture().CurrentPoint, points);
    EXPECT_FLOAT_EQ(picture().items[0]->ImageFill->FillAmount, 1);
    const int done = meadow.PointsDone(points);
    // The fill is derived from the whole points alone. Any part of a point that was being drawn at
    // the release is lost, which is also why the line below may differ by one pair.
    EXPECT_FLOAT_EQ(meadow.ImageFill->FillAmount,
                    static_cast<float>(done) / static_cast<float>(meadow.TotalPoint));
    EXPECT_NEAR(meadow.Index, index, 2) << "the pen resumes on the line it left";
    // The pen's path is a list of line ends taken in pairs, and Index is the first of a pair. An
    // odd value would draw from the end of one line to the start of the next.
    EXPECT_EQ(meadow.Index % 2, 0);
    EXPECT_FLOAT_EQ(picture().items[2]->ImageFill->FillAmount, 0);
    EXPECT_TRUE(draw().CountFill->ActiveSelf());
    // Whole-number division, so the label rounds down and shows 100% only when the part is full.
    EXPECT_EQ(draw().TextCountFill->GetText(),
              std::to_string(done * 100 / meadow.TotalPoint) + "%");
}

// The coin picture carries its own gold; a tint would turn it bronze.
TEST_F(DrawTest, TheFinishedPanelsCoinIsUntinted) {
    int coins = 0;
    // The lambda gets itself as an argument, because it can't call itself by name. It walks the
    // whole panel, so a coin nested at any depth is found.
    auto check = [&](auto& self, const Object& o) -> void {
        if (const Image* image = o.GetComponent<Image>(); image && image->Sprite == "coin") {
            ++coins;
            EXPECT_EQ(image->Tint, Color::White()) << o.Name;
        }
        for (const Object* child : o.Children()) self(self, *child);
    };
    check(check, draw().Complete->Owner());
    // Makes sure the walk did find the coin; with none, the tint check would pass without testing
    // anything.
    EXPECT_EQ(coins, 1);
}

TEST_F(DrawTest, HoldingTenSecondsDrawsOneAndAHalfTimesFaster) {
    SetPencils(1000);
    Open(0);
    draw().PointDown();
    StepSeconds(1);
    const int firstSecond = picture().CurrentPoint;
    StepSeconds(4);
    // The speed rises evenly with the time held: 1.25 after 5 s and 1.5 after 10 s, so half of the
    // gain is there at half the time. By the next check, at 11 s, it must have stopped at 1.5 and
    // not reached 1.55.
    EXPECT_NEAR(draw().TimeScale, 1.25f, 0.01f);
    StepSeconds(6);
    EXPECT_FLOAT_EQ(draw().TimeScale, 1.5f);
    const int before = picture().CurrentPoint;
    StepSeconds(1);
    const int lastSecond = picture().CurrentPoint - before;
    // The tolerance is wide for two reasons: only whole points are counted, and the speed is
    // already rising during the first second that serves as the measure.
    EXPECT_NEAR(static_cast<float>(lastSecond) / static_cast<float>(firstSecond), 1.5f, 0.25f);
    draw().PointUp();
}

struct FinishCase {
    int Pencils;
    const char* Why;
};

// Runs the same finish twice: with exactly 300 pencils, where the last point and the last pencil
// coincide, and with 420, where 120 must remain.
class FinishTest : public DrawFixture, public ::testing::WithParamInterface<FinishCase> {};

// 300 pencils finish the first picture with the last one.
TEST_P(FinishTest, FinishingPaysOnceAndOpensTheNextPicture) {
    const FinishCase c = GetParam();
    SetPencils(c.Pencils);
    Open(0);
    const int max = picture().MaxPoint;
    ASSERT_EQ(max, 300);
    draw().PointDown();
    StepSeconds(75);
    // The key is still down, so the stop comes from finishing. All stored results below must be
    // there before the release, as PointUp is called only later.
    EXPECT_FALSE(draw().IsHold) << c.Why;
    EXPECT_TRUE(picture().IsFinished());
    EXPECT_EQ(StoredPoints(0), max);
    EXPECT_EQ(store.GetInt("PencilCollect"), c.Pencils - max);
    EXPECT_EQ(store.GetInt("UnlockPicture"), 1);
    EXPECT_EQ(home().UnlockPicture, 1);
    EXPECT_EQ(store.GetInt("CurrencyCoin"), DrawController::AddCoin);
    EXPECT_TRUE(draw().Complete->Owner().ActiveInHierarchy());
    EXPECT_FALSE(draw().ButtonDraw->Owner().ActiveSelf());
    EXPECT_FALSE(draw().CountFill->ActiveSelf());
    for (const ItemDraw* part : picture().items) EXPECT_FLOAT_EQ(part->ImageFill->FillAmount, 1);
    draw().PointUp();
    StepSeconds(2);
    EXPECT_TRUE(DrawShown()) << c.Why << ": the panel stays for the player";
    // With 300 pencils the count is zero here too, yet it must not be taken for the first run-out:
    // that would send the player home and hide the panel.
    EXPECT_EQ(store.GetInt("FirstNoPointDraw"), 0);

    draw().Complete->OnButtonConfirm();
    Close();
    EXPECT_EQ(home().IndexPicture, 1);
    // Opens the finished picture again to try for a second payment. The coins and the open picture
    // must stay as they were, even after another press.
    Open(0);
    EXPECT_FALSE(draw().ButtonDraw->Owner().ActiveSelf()) << "a finished picture draws no more";
    draw().PointDown();
    EXPECT_FALSE(draw().IsHold);
    Close();
    EXPECT_EQ(store.GetInt("CurrencyCoin"), DrawController::AddCoin) << "paid once";
    EXPECT_EQ(store.GetInt("UnlockPicture"), 1);
}

INSTANTIATE_TEST_SUITE_P(Pencils, FinishTest,
                         ::testing::Values(FinishCase{300, "the last pencil"},
                                           FinishCase{420, "pencils left"}));

TEST_F(DrawTest, ALockedPictureShowsItsLocksAndNoDrawButton) {
    // Picture 0 is open at this point, so card 1 is the nearest locked one and is shown beside it.
    home().ShowIndexPicture();
    Step();
    PictureDraw& locked = *home().ListPicture[1];
    ASSERT_TRUE(locked.Owner().ActiveSelf());
    EXPECT_TRUE(locked.Lock->ActiveSelf());
    EXPECT_TRUE(locked.Lock2->ActiveSelf());
    EXPECT_FALSE(locked.ButtonDraw->Owner().ActiveSelf());
    const PictureDraw& open = *home().ListPicture[0];
    EXPECT_FALSE(open.Lock->ActiveSelf());
    EXPECT_TRUE(open.ButtonDraw->Owner().ActiveSelf());
    // The missing button isn't the only barrier: a direct request for the locked picture has to be
    // refused as well.
    home().ShowDraw(1);
    StepSeconds(0.5f);
    EXPECT_FALSE(DrawShown());
}

struct StoredCase {
    int Unlock;
    int Stored;
    int Expected;  // -1: MaxPoint
    const char* Why;
};

TEST_F(DrawTest, StoredPointsAreClampedAndPicturesBelowTheOpenOneAreFinished) {
    const StoredCase cases[] = {
        {0, 120, 120, "within range"},
        {0, -40, 0, "negative"},
        {0, 999999, 299, "the open picture is finished only by drawing"},
        {1, 0, -1, "below the open one, whatever is stored"},
        {1, 17, -1, "below the open one, whatever is stored"},
        {0, 300, 299, "the open picture is finished only by drawing"},
    };
    // Only the picture's place relative to the open one decides whether it is finished; the stored
    // count can't. The open picture is held to 0 to 299, one below its 300, so a stored 300 can't
    // make it look finished without the payment. A picture below the open one counts as full, even
    // with 0 stored.
    for (const StoredCase& c : cases) {
        // Set in memory, without a launch: card.Show works out the points anew from this value and
        // the stored count.
        home().UnlockPicture = c.Unlock;
        store.SetInt("PointPicture0", c.Stored);
        PictureDraw& card = *home().ListPicture[0];
        card.Show();
        const int expected = c.Expected < 0 ? card.MaxPoint : c.Expected;
        EXPECT_EQ(card.CurrentPoint, expected) << c.Why;
        EXPECT_EQ(card.IsFinished(), c.Expected < 0) << c.Why;
    }
}

// A finished picture below the open one can be shown again but pays nothing and opens nothing.
TEST_F(DrawTest, AnEarlierPictureNeverPaysTwice) {
    store.SetInt("UnlockPicture", 3);
    store.SetInt("PointPicture1", 40);  // an old, short count
    home().Launch();
    StepSeconds(0.5f);
    SetPencils(500);
    Open(1);
    ASSERT_TRUE(DrawShown());
    EXPECT_TRUE(picture().IsFinished());
    EXPECT_FALSE(draw().ButtonDraw->Owner().ActiveSelf());
    // Three seconds with plenty of pencils would draw many points on an open picture. Here the
    // pencils must still be 500 and the coins 0.
    Hold(3);
    EXPECT_EQ(wallet().PencilCollect, 500);
    EXPECT_EQ(store.GetInt("UnlockPicture"), 3);
    EXPECT_EQ(wallet().Coin, 0);
}

TEST_F(DrawTest, LeavingOrPausingWhileHoldingStoresTheProgress) {
    SetPencils(100);
    Open(0);
    draw().PointDown();
    StepSeconds(2);
    // A paused app may never run again, so the pause has to do what the release does: stop the
    // hold and store both counts. No PointUp follows, and after Resume a new press must work.
    world().Pause();
    const int points = picture().CurrentPoint;
    EXPECT_FALSE(draw().IsHold);
    EXPECT_EQ(StoredPoints(0), points);
    EXPECT_EQ(store.GetInt("PencilCollect"), 100 - points);
    world().Resume();
    draw().PointDown();
    StepSeconds(2);
    draw().OnButtonClose();
    StepSeconds(0.5f);
    // The exact number of points depends on when the closing screen stops the drawing, so the test
    // checks the sum: each of the 100 pencils is either still there or has become a point.
    EXPECT_EQ(StoredPoints(0) + store.GetInt("PencilCollect"), 100);
    EXPECT_GT(StoredPoints(0), points);
}

// A picture of three parts: ten points, none, five; the pen's line stays on each path.
TEST_F(DrawTest, APartWithoutPointsIsCompleteAndThePenStaysOnItsPath) {
    PictureData data;
    data.IdPicture = 0;
    data.NamePicture = "Test";
    data.File = "00-sleepy-fox.svg";
    data.MaxPoint = 15;
    ItemData a;
    a.TotalPoint = 10;
    a.CheckPoint = 10;
    a.TimeFinish = 2;
    a.RectMax = {100, 100};
    a.ListPoint = {{0, 10}, {100, 10}, {0, 60}, {100, 60}};
    // Copied from the first part, so its CheckPoint stays 10. The limits then run 10, 10, 15, and
    // drawing has to pass over the middle part without spending a pencil or dividing by its zero
    // points.
    ItemData empty = a;
    empty.TotalPoint = 0;
    empty.TimeFinish = 0;
    ItemData c = a;
    c.TotalPoint = 5;
    c.CheckPoint = 15;
    c.TimeFinish = 1;
    c.ListPoint = {{50, 0}, {50, 100}};
    data.items = {a, empty, c};
    Object* holder = draw().ListPicture[0]->Owner().Parent();
    PictureDraw* test =
        PictureView::Build(world(), world().CreateObject("Test", holder), data, 500, {}, true);
    test->Owner().SetActive(false);
    // Takes the place of the first picture before the screen opens, so that Open(0) finds it. It
    // hangs under the same parent as the picture it replaces.
    draw().ListPicture[0] = test;
    ASSERT_TRUE(test->items[1]->Empty());
    EXPECT_TRUE(test->items[1]->Complete());

    SetPencils(50);
    Open(0);
    draw().PointDown();
    for (int frame = 0; frame < 600 && draw().IsHold; ++frame) {
        // Every seventh frame lasts a quarter of a second, long enough to jump over the end of a
        // line or a part, while the others test the usual small steps.
        Step(1, frame % 7 == 0 ? 0.25f : 1.f / 60.f);
        for (const ItemDraw* part : test->items) {
            const auto size = static_cast<int>(part->ListPoint.size());
            ASSERT_EQ(part->Index % 2, 0);
            // The last allowed index is the start of the last pair: 2 for four path points, 0 for
            // two. The max covers a path with fewer than two points, where size - 2 would be
            // negative.
            ASSERT_LE(part->Index, std::max(0, size - 2));
        }
    }
    EXPECT_TRUE(test->IsFinished());
    // 15 of the 50 pencils are spent, 10 and 5, and none on the empty part.
    EXPECT_EQ(wallet().PencilCollect, 35);
    for (const ItemDraw* part : test->items) EXPECT_FLOAT_EQ(part->ImageFill->FillAmount, 1);
    EXPECT_EQ(home().UnlockPicture, 1);
}

TEST_F(DrawTest, FloatingTextsShowEveryThirdPointAndAreReused) {
    SetPencils(100);
    Open(0);
    draw().PointDown();
    while (picture().CurrentPoint < 1) Step();
    // The very first point already brings a text; the later ones follow at every third point.
    ASSERT_EQ(draw().TextEffects.size(), 1u);
    EXPECT_TRUE(draw().TextEffects[0]->Owner().ActiveSelf());
    StepSeconds(3);
    draw().PointUp();
    const size_t made = draw().TextEffects.size();
    // Three seconds of drawing bring more points than this would allow if each text were a new
    // object, so the small number shows that landed texts are used again.
    EXPECT_LE(made, 3u) << "texts that have landed are reused";
    StepSeconds(1);
    for (const TextEffectDraw* text : draw().TextEffects) EXPECT_FALSE(text->Owner().ActiveSelf());
}

TEST_F(DrawTest, TheCarouselShowsTheProgressOfTheOpenPicture) {
    SetPencils(60);
    Open(0);
    Hold(30);  // runs out: 60 of 300 points
    // This is the first run-out, so the screen goes home by itself and the test needs no Close.
    StepSeconds(1.5f);
    ASSERT_TRUE(home().Owner().ActiveInHierarchy());
    const PictureDraw& card = *home().ListPicture[0];
    EXPECT_EQ(card.CurrentPoint, 60);
    EXPECT_EQ(home().TextProcess->GetText(), "20%");
    EXPECT_TRUE(home().CountFill->ActiveSelf());
    EXPECT_EQ(home().CountFill->Parent(), &card.Art->Owner()) << "the tag sits on the picture";
    // The two labels measure different things. 60 of the picture's 300 points are 20%, while 60 of
    // the first part's 93 points are 64%, rounded down. The tag on the picture shows the part.
    EXPECT_FLOAT_EQ(card.items[0]->ImageFill->FillAmount, 60.f / 93.f);
    EXPECT_EQ(home().TextCountFill->GetText(), std::to_string(60 * 100 / 93) + "%");
    EXPECT_FALSE(card.ImageDone->Owner().ActiveSelf());
}

TEST_F(DrawTest, EnteringCountsAsPlayDrawAndComingBackFromLevelOneWithPencilsOpensIt) {
    SetPencils(150);
    Open(0);
    EXPECT_TRUE(Logged("xxxxxx Play_Draw"));
    Close();
    EXPECT_FALSE(DrawShown());
    // Opening and closing spent nothing, so the 150 pencils are still there when the player
    // returns from level 1. That is what takes them straight to the drawing screen, on the open
    // picture.
    home().Show(1);
    StepSeconds(0.5f);
    EXPECT_TRUE(DrawShown());
    EXPECT_EQ(picture().IdPicture, 0);
}

}  // namespace
}  // namespace hexolo::testing
