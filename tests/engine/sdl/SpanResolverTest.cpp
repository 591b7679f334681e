#include "engine/sdl/SpanResolver.h"

#include <gtest/gtest.h>

#include <map>

namespace hexolo {
namespace {

constexpr int kSize = 200;
const Color kRed = Color::FromHex(0xff0000), kGreen = Color::FromHex(0x00ff00),
            kBlue = Color::FromHex(0x0000ff);

ScreenTriangle Tri(float x0, float y0, float x1, float y1, float x2, float y2, Color c,
                   uint32_t mesh = 0) {
    return {{x0, x1, x2}, {y0, y1, y2}, c, mesh};
}

// Two triangles making the square [x, x + s) x [y, y + s).
void Square(std::vector<ScreenTriangle>& out, float x, float y, float s, Color c,
            uint32_t mesh = 0) {
    out.push_back(Tri(x, y, x + s, y, x + s, y + s, c, mesh));
    out.push_back(Tri(x, y, x + s, y + s, x, y + s, c, mesh));
}

class SpanResolverTest : public ::testing::Test {
  protected:
    // Resolves without mesh outlines and paints the spans into a grid of colours.
    void Resolve(const std::vector<ScreenTriangle>& tris) {
        resolver.Resolve(tris, {}, {}, kSize, kSize);
        Paint();
    }
    void Paint() {
        grid.assign(kSize * kSize, -1);
        overlaps = 0;
        int colour = 0;
        for (const auto& group : resolver.Opaque()) {
            colours[colour] = group.Fill;
            for (const PixelSpan& s : group.Spans)
                for (int x = s.X; x < s.X + s.W; ++x) {
                    int& cell = grid[s.Y * kSize + x];
                    overlaps += cell >= 0;
                    cell = colour;
                }
            ++colour;
        }
    }
    int Count(Color c) const {
        int n = 0;
        for (int cell : grid) n += cell >= 0 && colours.at(cell) == c;
        return n;
    }
    bool Is(int x, int y, Color c) const {
        int cell = grid[y * kSize + x];
        return cell >= 0 && colours.at(cell) == c;
    }

    SpanResolver resolver;
    std::vector<int> grid;
    std::map<int, Color> colours;
    int overlaps = 0;
};

TEST_F(SpanResolverTest, ASquareFillsExactlyItsPixels) {
    std::vector<ScreenTriangle> tris;
    Square(tris, 10, 20, 30, kGreen);
    Resolve(tris);
    EXPECT_EQ(Count(kGreen), 30 * 30);
    EXPECT_EQ(overlaps, 0);  // the shared diagonal is filled once
    EXPECT_TRUE(Is(10, 20, kGreen));
    EXPECT_TRUE(Is(39, 49, kGreen));
    EXPECT_FALSE(Is(40, 49, kGreen));
}

TEST_F(SpanResolverTest, NearerTrianglesWinAndHiddenOnesLeaveNothing) {
    std::vector<ScreenTriangle> tris = {Tri(40, 40, 60, 45, 50, 60, kRed),  // far
                                        Tri(90, 40, 130, 45, 100, 60, kBlue)};
    Square(tris, 20, 20, 80, kGreen);  // last: nearest
    Resolve(tris);
    EXPECT_EQ(Count(kRed), 0);
    EXPECT_GT(Count(kBlue), 0);  // sticks out on the right
    EXPECT_TRUE(Is(99, 45, kGreen));
    EXPECT_TRUE(Is(110, 45, kBlue));
    EXPECT_EQ(Count(kGreen), 80 * 80);
    EXPECT_EQ(overlaps, 0);
}

TEST_F(SpanResolverTest, SeeThroughTrianglesComeBackUnlessHidden) {
    std::vector<ScreenTriangle> tris = {Tri(40, 40, 60, 45, 50, 60, kRed.WithAlpha(0.5f)),
                                        Tri(150, 150, 180, 150, 160, 190, kBlue.WithAlpha(0.5f))};
    Square(tris, 20, 20, 80, kGreen);
    Resolve(tris);
    ASSERT_EQ(resolver.Translucent().size(), 1u);  // the red one is behind the square
    EXPECT_EQ(resolver.Translucent()[0].Fill, kBlue.WithAlpha(0.5f));
    // And a see-through triangle in front hides nothing.
    tris = {Tri(40, 40, 60, 45, 50, 60, kRed)};
    Square(tris, 20, 20, 80, kGreen.WithAlpha(0.5f));
    Resolve(tris);
    EXPECT_GT(Count(kRed), 0);
    EXPECT_EQ(resolver.Translucent().size(), 2u);
}

TEST_F(SpanResolverTest, AMeshHiddenAsAWholeIsSkipped) {
    // Mesh 0 (a square behind) and mesh 1 (a larger square in front).
    std::vector<ScreenTriangle> tris;
    Square(tris, 30, 30, 40, kRed, 0);
    Square(tris, 20, 20, 60, kGreen, 1);
    std::vector<Vec2> points = {{30, 30}, {70, 30}, {70, 70}, {30, 70},
                                {20, 20}, {80, 20}, {80, 80}, {20, 80}};
    std::vector<ScreenHull> hulls = {{0, 4}, {4, 4}};
    resolver.Resolve(tris, hulls, points, kSize, kSize);
    Paint();
    EXPECT_EQ(Count(kRed), 0);
    EXPECT_EQ(Count(kGreen), 60 * 60);
    // Poking out past the front square, it shows.
    tris[0] = Tri(30, 30, 90, 30, 70, 70, kRed, 0);
    points[1] = {90, 30};
    resolver.Resolve(tris, hulls, points, kSize, kSize);
    Paint();
    EXPECT_GT(Count(kRed), 0);
}

TEST_F(SpanResolverTest, OffScreenPartsAreClipped) {
    std::vector<ScreenTriangle> tris;
    Square(tris, -50, -50, 100, kGreen);
    Square(tris, 150, 150, 100, kBlue);
    Resolve(tris);
    EXPECT_EQ(Count(kGreen), 50 * 50);
    EXPECT_EQ(Count(kBlue), 50 * 50);
}

}  // namespace
}  // namespace hexolo
