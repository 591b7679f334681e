/*
 * Feeds lists of drawn elements to a FrameDiff and checks which rectangles it says must be drawn
 * again. The fixture first passes in the base frame, so a test's own first update is compared with
 * that frame rather than with nothing. Every update also becomes the frame the next one is
 * compared with, so the order of calls within a test matters. Results are judged mostly by whether
 * some rectangle contains a given box, which leaves room for larger, merged rectangles.
 */
#include "engine/sdl/FrameDiff.h"

#include <gtest/gtest.h>

namespace hexolo {
namespace {

constexpr int kW = 400, kH = 800;

std::vector<DrawnElement> Frame(std::initializer_list<DrawnElement> elements) {
    return elements;
}

// The frame every test starts from.
std::vector<DrawnElement> Base() {
    return Frame({{1, {10, 10, 20, 20}}, {2, {100, 100, 30, 30}}, {3, {0, 700, 50, 50}}});
}

// The overlap equals the box only when a single rectangle contains all of it; a box covered
// jointly by two rectangles does not count.
bool Covers(const std::vector<SDL_Rect>& rects, const SDL_Rect& box) {
    for (const SDL_Rect& r : rects) {
        SDL_Rect both;
        if (SDL_IntersectRect(&r, &box, &both) && SDL_RectEquals(&both, &box)) return true;
    }
    return false;
}

class FrameDiffTest : public ::testing::Test {
  protected:
    // The first frame is always drawn whole.
    void SetUp() override {
        auto first = Base();
        ASSERT_TRUE(diff.Update(first, kW, kH).size() == 1 && diff.Whole());
    }
    FrameDiff diff;
};

TEST_F(FrameDiffTest, AnUnchangedFrameGivesNothing) {
    auto same = Base();
    EXPECT_TRUE(diff.Update(same, kW, kH).empty());
    EXPECT_FALSE(diff.Whole());
}

TEST_F(FrameDiffTest, AMovedElementGivesItsOldAndNewPlace) {
    auto moved = Frame({{1, {10, 10, 20, 20}}, {2, {300, 400, 30, 30}}, {3, {0, 700, 50, 50}}});
    const auto& rects = diff.Update(moved, kW, kH);
    EXPECT_FALSE(diff.Whole());
    EXPECT_TRUE(Covers(rects, {100, 100, 30, 30}));
    EXPECT_TRUE(Covers(rects, {300, 400, 30, 30}));
    EXPECT_FALSE(Covers(rects, {10, 10, 20, 20}));
}

TEST_F(FrameDiffTest, AnElementThatChangesInPlaceGivesItsBox) {
    // Only the number changes, from 2 to 9. The old and new boxes coincide, so exactly one
    // rectangle is expected.
    auto recoloured =
        Frame({{1, {10, 10, 20, 20}}, {9, {100, 100, 30, 30}}, {3, {0, 700, 50, 50}}});
    const auto& rects = diff.Update(recoloured, kW, kH);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_TRUE(Covers(rects, {100, 100, 30, 30}));
}

TEST_F(FrameDiffTest, ElementsThatComeOrGoGiveTheirBoxes) {
    // One inserted in the middle: the run before and after it is unchanged.
    auto more = Frame({{1, {10, 10, 20, 20}},
                       {2, {100, 100, 30, 30}},
                       {7, {200, 200, 10, 10}},
                       {3, {0, 700, 50, 50}}});
    auto rects = diff.Update(more, kW, kH);
    EXPECT_TRUE(Covers(rects, {200, 200, 10, 10}));
    // This element moved from third to fourth in the list, yet is unchanged: comparing the lists
    // index by index would wrongly report it.
    EXPECT_FALSE(Covers(rects, {0, 700, 50, 50}));
    // And removed again.
    auto fewer = Base();
    rects = diff.Update(fewer, kW, kH);
    EXPECT_TRUE(Covers(rects, {200, 200, 10, 10}));
    EXPECT_FALSE(Covers(rects, {10, 10, 20, 20}));
}

TEST_F(FrameDiffTest, ElementsThatSwapTheirDrawingOrderGiveABox) {
    auto swapped = Frame({{1, {10, 10, 20, 20}}, {3, {0, 700, 50, 50}}, {2, {100, 100, 30, 30}}});
    const auto& rects = diff.Update(swapped, kW, kH);
    EXPECT_FALSE(rects.empty());
    // Either element can be seen as the one that moved past the other, so either box is accepted.
    EXPECT_TRUE(Covers(rects, {0, 700, 50, 50}) || Covers(rects, {100, 100, 30, 30}));
    EXPECT_FALSE(Covers(rects, {10, 10, 20, 20}));
}

TEST_F(FrameDiffTest, BoxesAreKeptWithinTheOutput) {
    // The second box would end at 420 by 820, 20 pixels past both edges of the 400 by 800 output.
    auto off = Frame({{1, {10, 10, 20, 20}}, {2, {390, 790, 30, 30}}, {3, {0, 700, 50, 50}}});
    for (const SDL_Rect& r : diff.Update(off, kW, kH)) {
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.w, kW);
        EXPECT_LE(r.y + r.h, kH);
    }
}

TEST_F(FrameDiffTest, ManyChangesAreMergedIntoAFewRectangles) {
    std::vector<DrawnElement> before, after;
    for (int i = 0; i < 20; ++i) {
        before.push_back({static_cast<uint64_t>(i), {i * 19, i * 39, 8, 8}});
        // No number is shared with the frame before, so all 20 boxes change; merging may enlarge
        // rectangles but must not lose a box.
        after.push_back({static_cast<uint64_t>(i + 100), {i * 19, i * 39, 8, 8}});
    }
    diff.Update(before, kW, kH);
    const auto& rects = diff.Update(after, kW, kH);
    EXPECT_LE(rects.size(), FrameDiff::kMaxRects);
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(Covers(rects, {i * 19, i * 39, 8, 8})) << i;
}

TEST_F(FrameDiffTest, TheWholeOutputAfterForgetANewSizeOrChangesToMostOfIt) {
    auto same = Base();
    diff.Forget();
    diff.Update(same, kW, kH);
    EXPECT_TRUE(diff.Whole());

    auto again = Base();
    const auto& resized = diff.Update(again, kW, kH + 10);
    EXPECT_TRUE(diff.Whole());
    ASSERT_EQ(resized.size(), 1u);
    EXPECT_EQ(resized[0].h, kH + 10);

    // The size stays at kH + 10, so only the large element, 800 of 810 rows, can cause the whole
    // redraw.
    auto big = Frame({{1, {10, 10, 20, 20}}, {5, {0, 0, kW, kH}}, {3, {0, 700, 50, 50}}});
    diff.Update(big, kW, kH + 10);
    EXPECT_TRUE(diff.Whole());
}

}  // namespace
}  // namespace hexolo
