#include "engine/sdl/SpanResolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/platform/Random.h"

namespace hexolo {
namespace {

constexpr int kSize = 200;
const Color kRed = Color::FromHex(0xff0000), kGreen = Color::FromHex(0x00ff00),
            kBlue = Color::FromHex(0x0000ff);

ScreenFace Tri(float x0, float y0, float x1, float y1, float x2, float y2, Color c,
               uint32_t mesh = 0) {
    return ScreenFace::Triangle(x0, y0, x1, y1, x2, y2, c, mesh);
}

// Two triangles making the square [x, x + s) x [y, y + s).
void Square(std::vector<ScreenFace>& out, float x, float y, float s, Color c, uint32_t mesh = 0) {
    out.push_back(Tri(x, y, x + s, y, x + s, y + s, c, mesh));
    out.push_back(Tri(x, y, x + s, y + s, x, y + s, c, mesh));
}

// A convex face with corners in order on a circle, on whole pixels, as the fill sees them.
ScreenFace RandomConvexFace(Random& rng, float lowCentre, float highCentre, float lowRadius,
                            float highRadius) {
    ScreenFace face;
    face.Count = static_cast<uint32_t>(rng.Range(3, static_cast<int>(ScreenFace::kMaxCorners) + 1));
    const float cx = rng.Range(lowCentre, highCentre), cy = rng.Range(lowCentre, highCentre);
    const float radius = rng.Range(lowRadius, highRadius), turn = rng.Range(0.f, 6.3f);
    for (uint32_t k = 0; k < face.Count; ++k) {
        float a = turn + 6.2831853f * static_cast<float>(k) / static_cast<float>(face.Count);
        face.X[k] = std::trunc(cx + radius * std::cos(a));
        face.Y[k] = std::trunc(cy + radius * std::sin(a));
    }
    face.Fill = kGreen;
    return face;
}

class SpanResolverTest : public ::testing::Test {
  protected:
    // Resolves without mesh outlines and paints the spans into a grid of colours.
    void Resolve(const std::vector<ScreenFace>& tris) {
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
    std::vector<ScreenFace> tris;
    Square(tris, 10, 20, 30, kGreen);
    Resolve(tris);
    EXPECT_EQ(Count(kGreen), 30 * 30);
    EXPECT_EQ(overlaps, 0);  // the shared diagonal is filled once
    EXPECT_TRUE(Is(10, 20, kGreen));
    EXPECT_TRUE(Is(39, 49, kGreen));
    EXPECT_FALSE(Is(40, 49, kGreen));
}

TEST_F(SpanResolverTest, NearerTrianglesWinAndHiddenOnesLeaveNothing) {
    std::vector<ScreenFace> tris = {Tri(40, 40, 60, 45, 50, 60, kRed),  // far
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
    std::vector<ScreenFace> tris = {Tri(40, 40, 60, 45, 50, 60, kRed.WithAlpha(0.5f)),
                                    Tri(150, 150, 180, 150, 160, 190, kBlue.WithAlpha(0.5f))};
    Square(tris, 20, 20, 80, kGreen);
    Resolve(tris);
    ASSERT_EQ(resolver.TranslucentParts().size(), 1u);  // the red one is behind the square
    EXPECT_EQ(resolver.TranslucentParts()[0].Fill, kBlue.WithAlpha(0.5f));
    // And a see-through triangle in front hides nothing.
    tris = {Tri(40, 40, 60, 45, 50, 60, kRed)};
    Square(tris, 20, 20, 80, kGreen.WithAlpha(0.5f));
    Resolve(tris);
    EXPECT_GT(Count(kRed), 0);
    EXPECT_EQ(resolver.TranslucentParts().size(), 2u);
}

TEST_F(SpanResolverTest, SeeThroughFacesShowOnlyWhereNothingNearerHidesThem) {
    // A see-through square behind an opaque one, half of it covered: only its open half comes
    // back, and in a target it is blended over what lies behind it there (the background).
    ScreenFace glass;
    glass.Count = 4;
    const float xs[] = {20, 60, 60, 20}, ys[] = {20, 20, 60, 60};
    std::copy(xs, xs + 4, glass.X);
    std::copy(ys, ys + 4, glass.Y);
    glass.Fill = kRed.WithAlpha(0.5f);
    std::vector<ScreenFace> tris = {glass};
    Square(tris, 40, 20, 40, kGreen);  // nearer
    uint32_t pixels[kSize * kSize] = {};
    SDL_PixelFormat* format = SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32);
    const Color back = kBlue;
    PixelTarget target{pixels, kSize, format, &back};
    resolver.Resolve(tris, {}, {}, kSize, kSize, &target);
    int open = 0;
    for (const SpanResolver::BlendSpans& part : resolver.TranslucentParts())
        for (uint32_t i = part.First; i < part.First + part.Count; ++i)
            open += resolver.TranslucentRows()[i].W;
    EXPECT_EQ(open, 20 * 40);
    auto at = [&](int x, int y) {
        uint8_t r, g, b, a;
        SDL_GetRGBA(pixels[y * kSize + x], format, &r, &g, &b, &a);
        return SDL_Color{r, g, b, a};
    };
    EXPECT_NEAR(at(30, 30).r, 128, 1);  // half red over blue
    EXPECT_NEAR(at(30, 30).b, 127, 1);
    EXPECT_EQ(at(50, 30).g, 255);  // the green square, untouched
    EXPECT_EQ(at(50, 30).r, 0);
    EXPECT_EQ(at(100, 100).b, 255);  // background
    SDL_FreeFormat(format);
}

TEST_F(SpanResolverTest, AMeshHiddenAsAWholeIsSkipped) {
    // Mesh 0 (a square behind) and mesh 1 (a larger square in front).
    std::vector<ScreenFace> tris;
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
    std::vector<ScreenFace> tris;
    Square(tris, -50, -50, 100, kGreen);
    Square(tris, 150, 150, 100, kBlue);
    Resolve(tris);
    EXPECT_EQ(Count(kGreen), 50 * 50);
    EXPECT_EQ(Count(kBlue), 50 * 50);
}

// Convex faces of every shape come out as exactly the pixels whose centres lie inside them
// (centres within a hair of an edge may go either way).
TEST_F(SpanResolverTest, ConvexFacesFillThePixelsWhoseCentresLieInside) {
    Random rng(7);
    for (int round = 0; round < 200; ++round) {
        const ScreenFace face = RandomConvexFace(rng, 20.f, 180.f, 2.f, 90.f);
        Resolve({face});
        // Signed distances of a centre to the edges, all on the inner side when inside.
        auto inside = [&](float px, float py, float slack) {
            float area = 0;
            for (uint32_t i = 0, j = face.Count - 1; i < face.Count; j = i++)
                area += face.X[j] * face.Y[i] - face.X[i] * face.Y[j];
            for (uint32_t i = 0, j = face.Count - 1; i < face.Count; j = i++) {
                float ex = face.X[i] - face.X[j], ey = face.Y[i] - face.Y[j];
                float len = std::hypot(ex, ey);
                if (len == 0) continue;
                float cross = (ex * (py - face.Y[j]) - ey * (px - face.X[j])) / len;
                if ((area > 0 ? cross : -cross) < -slack) return false;
            }
            return true;
        };
        int wrong = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                bool filled = Is(x, y, kGreen);
                if (filled && !inside(px, py, 1e-3f)) ++wrong;
                if (!filled && inside(px, py, -1e-3f)) ++wrong;
            }
        ASSERT_EQ(wrong, 0) << "round " << round << ", " << face.Count << " corners";
        EXPECT_EQ(overlaps, 0);
    }
}

// A face resolved inside a clip gives the pixels of it resolved whole that lie in the clip, also
// when the clip starts below the face's top corner or ends above its bottom one.
TEST_F(SpanResolverTest, AClippedFaceKeepsThePixelsOfTheWholeOneInsideTheClip) {
    Random rng(11);
    for (int round = 0; round < 100; ++round) {
        const ScreenFace face = RandomConvexFace(rng, 0.f, 200.f, 5.f, 150.f);
        Resolve({face});
        const std::vector<int> whole = grid;
        const int x = rng.Range(0, 150), y = rng.Range(0, 150);
        const SDL_Rect clip{x, y, rng.Range(1, kSize - x), rng.Range(1, kSize - y)};
        resolver.Resolve({face}, {}, {}, kSize, kSize, nullptr, &clip);
        Paint();
        int wrong = 0;
        for (int py = 0; py < kSize; ++py)
            for (int px = 0; px < kSize; ++px) {
                const bool in =
                    px >= clip.x && px < clip.x + clip.w && py >= clip.y && py < clip.y + clip.h;
                wrong += (in ? whole[py * kSize + px] >= 0 : false) != (grid[py * kSize + px] >= 0);
            }
        ASSERT_EQ(wrong, 0) << "round " << round;
    }
}

}  // namespace
}  // namespace hexolo
