/*
 * Builds the sprite sheet in memory and checks its frames by name, position and alpha. The tests
 * read one sheet through a shared static pointer and leave it unchanged, so their order doesn't
 * matter. They look frames up by name, then sample alpha inside the frame's rectangle, which is
 * given in sheet pixels.
 */
#include "engine/sdl/SpriteSheet.h"

#include <gtest/gtest.h>

namespace hexolo {
namespace {

class SpriteSheetTest : public ::testing::Test {
  protected:
    // Built once for the whole suite, before its first test, and deleted after the last.
    static void SetUpTestSuite() { sheet = new SpriteSheet(SpriteSheet::Build()); }
    static void TearDownTestSuite() { delete sheet; }
    // Counts the frame's pixels that are more than half opaque, so faint antialiased edge pixels
    // are left out.
    static int Covered(const SpriteFrame& f) {
        int n = 0;
        for (int y = f.Y; y < f.Y + f.H; ++y)
            for (int x = f.X; x < f.X + f.W; ++x) n += sheet->AlphaAt(x, y) > 127;
        return n;
    }
    static SpriteSheet* sheet;
};
SpriteSheet* SpriteSheetTest::sheet = nullptr;

TEST_F(SpriteSheetTest, EveryIconIsThereAndDrawsSomething) {
    for (const char* name :
         {"white", "circle", "panel", "hex", "heart", "coin", "lock", "play", "gear", "hammer",
          "swap", "refresh", "star", "pencil", "ad", "eye", "home", "close", "check"}) {
        const SpriteFrame* f = sheet->Find(name);
        ASSERT_NE(f, nullptr) << name;
        int covered = Covered(*f);
        // Shapes, not blanks and not solid squares (except the solid one).
        EXPECT_GT(covered, f->W * f->H / 10) << name;
        // The string_view makes this compare text; two plain char pointers would compare
        // addresses.
        if (std::string_view(name) != "white") {
            EXPECT_LT(covered, f->W * f->H * 95 / 100) << name;
        }
    }
    EXPECT_EQ(sheet->Find("no such sprite"), nullptr);
}

TEST_F(SpriteSheetTest, SpritesDoNotOverlapAndStayInsideTheSheet) {
    std::vector<SpriteFrame> frames;
    for (const auto& name : sheet->Names()) frames.push_back(*sheet->Find(name));
    for (size_t i = 0; i < frames.size(); ++i) {
        const SpriteFrame& a = frames[i];
        EXPECT_GE(a.X, 1);
        EXPECT_GE(a.Y, 1);
        EXPECT_LE(a.X + a.W, sheet->Width() - 1);
        EXPECT_LE(a.Y + a.H, sheet->Height() - 1);
        for (size_t j = i + 1; j < frames.size(); ++j) {
            const SpriteFrame& b = frames[j];
            // The strict comparisons demand a free pixel between sprites: a frame at X 1 with W 4
            // covers 1 to 4, so a right-hand neighbour may start at 6 but not at 5.
            bool apart = a.X + a.W < b.X || b.X + b.W < a.X || a.Y + a.H < b.Y || b.Y + b.H < a.Y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
}

TEST_F(SpriteSheetTest, PanelCornersAreRoundAndItsMiddleSolid) {
    const SpriteFrame& p = *sheet->Find("panel");
    EXPECT_GT(p.Border, 0);
    EXPECT_LT(sheet->AlphaAt(p.X, p.Y), 10);                       // outside the corner
    EXPECT_EQ(sheet->AlphaAt(p.X + p.W / 2, p.Y + p.H / 2), 255);  // middle
    EXPECT_EQ(sheet->AlphaAt(p.X + p.W / 2, p.Y + 3), 255);        // straight top edge
    const SpriteFrame& c = *sheet->Find("circle");
    EXPECT_LT(sheet->AlphaAt(c.X + 2, c.Y + 2), 10);
    EXPECT_EQ(sheet->AlphaAt(c.X + c.W / 2, c.Y + c.H / 2), 255);
}

}  // namespace
}  // namespace hexolo
