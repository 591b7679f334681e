// What the renderer does with depth beyond sorting faces: marks sorted ahead of the surface
// they lie on, scene labels hidden behind nearer meshes, and the backdrop behind everything.
#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/WorldLabel.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/sdl/SdlRenderer.h"
#include "tests/support/WorldFixture.h"

namespace hexolo::testing {
namespace {

// The even size leaves no single middle pixel; world (0, 0) falls at pixel (100, 100).
constexpr int kW = 200, kH = 200;
const Color kSky = Color::FromHex(0x102030);

// Draws a small scene offscreen and reads pixels back. Each test runs twice: with true the
// renderer also gets the target's surface, with false it gets null, and the expected pixels are
// the same for both. Tests change the scene, call Step, then read with At; a pixel read before
// Step would still show the previous picture.
class SceneDepthTest : public WorldFixture, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        sdl = std::make_unique<SdlContext>(SdlContext::Mode::Offscreen);
        fonts = std::make_unique<FontLibrary>();
        target = std::make_unique<OffscreenTarget>(kW, kH);
        renderer = std::make_unique<SdlRenderer>(target->Renderer(), *fonts,
                                                 GetParam() ? target->Surface() : nullptr);
        renderer->SetClearColor(kSky);
        world().SetRenderer(renderer.get());
        Object* eye = world().CreateObject("Main Camera");
        eye->SetPosition({0, 0, -10});
        auto* camera = eye->AddComponent<Camera>();
        camera->OrthographicSize = 1;  // 100 pixels a unit
        world().SetMainCamera(camera);
    }
    // The world holds a plain pointer to a renderer this fixture owns, so it is detached while the
    // renderer still exists.
    void TearDown() override {
        world().SetRenderer(nullptr);
        WorldFixture::TearDown();
    }
    MeshRenderer* Flat(const char* name, std::vector<Vec2> polygon, Color c, Vec3 at,
                       Vec3 euler = {}) {
        Object* o = world().CreateObject(name);
        o->SetPosition(at);
        o->SetLocalEulerAngles(euler);
        auto* r = o->AddComponent<MeshRenderer>();
        r->MeshData = Shapes::FlatPolygons({std::move(polygon)});
        r->Materials = {MakeMaterial(name, c, 1.f)};
        return r;
    }
    SDL_Color At(int x, int y) const { return target->PixelAt(x, y); }
    // Counts pixels with all three channels above 200. The sky and the wall used below are far
    // darker, so whatever is counted comes from the label.
    int WhitePixels() const {
        int n = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const SDL_Color c = At(x, y);
                n += c.r > 200 && c.g > 200 && c.b > 200;
            }
        return n;
    }

    // Members are destroyed in reverse order: the renderer goes before the target and fonts it was
    // built from, and the SDL context goes last.
    std::unique_ptr<SdlContext> sdl;
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<OffscreenTarget> target;
    std::unique_ptr<SdlRenderer> renderer;
};

TEST_P(SceneDepthTest, AMarkWithADepthBiasShowsOnTheFarPartOfATiltedSurface) {
    // A large square leaning back, and a small mark just in front of its far (upper) part: by
    // their middles the mark sorts behind the square.
    const Vec3 tilt{60, 0, 0};
    Flat("Surface", {{-0.8f, -0.8f}, {0.8f, -0.8f}, {0.8f, 0.8f}, {-0.8f, 0.8f}},
         Color::FromHex(0x808080), {}, tilt);
    // The mark is centred 0.6 up the tilted plane, so its middle is 0.6 * sin 60 = 0.52 deeper
    // than the surface's, less the 0.01 it is moved forward.
    MeshRenderer* mark = Flat("Mark", {{-0.1f, 0.5f}, {0.1f, 0.5f}, {0.1f, 0.7f}, {-0.1f, 0.7f}},
                              Color::FromHex(0xff0000), {0, 0, -0.01f}, tilt);
    Step();
    // 0.6 * cos 60 = 0.3 units, or 30 pixels above the centre. The mark covers 25 to 35 pixels
    // there, so the sample hits its middle.
    const int x = kW / 2, y = kH / 2 - 30;  // 0.6 up the surface, foreshortened by half
    EXPECT_EQ(At(x, y).r, 0x80) << "hidden behind its surface";
    mark->DepthBias = 0.8f;  // its middle lies 0.5 behind the surface's
    Step();
    EXPECT_EQ(At(x, y).r, 0xff);
    EXPECT_EQ(At(x, y).g, 0);
}

TEST_P(SceneDepthTest, ASceneLabelBehindANearerMeshIsNotDrawn) {
    Object* spot = world().CreateObject("Spot");
    spot->SetPosition({0, 0, 0});
    auto* label = spot->AddComponent<WorldLabel>();
    label->Text = "88";
    label->Size = 0.5f;
    Step();
    // A loose lower bound: it proves that the text shows without fixing the shape of its glyphs.
    EXPECT_GT(WhitePixels(), 50);
    // Spans 120 by 120 pixels around the label and stands at z -1, between the label at 0 and the
    // camera at -10.
    Flat("Wall", {{-0.6f, -0.6f}, {0.6f, -0.6f}, {0.6f, 0.6f}, {-0.6f, 0.6f}},
         Color::FromHex(0x204020), {0, 0, -1});
    Step();
    EXPECT_EQ(WhitePixels(), 0);
    spot->SetPosition({0, 0, -2});  // now in front of the wall
    Step();
    EXPECT_GT(WhitePixels(), 50);
}

TEST_P(SceneDepthTest, TheBackdropShadesFromTopToBottomAndDarkensTheCorners) {
    const Color top = Color::FromHex(0xa0c0e0), bottom = Color::FromHex(0x204060);
    // With the last value at 0 the corners are not darkened, which leaves the plain gradient: red
    // runs from 160 to 32 and must be near 96 halfway down.
    renderer->SetBackdrop({top, bottom, 0});
    Step();
    // Color channels run from 0 to 1 and SDL's from 0 to 255, hence the scaling. The slack of 3
    // absorbs rounding and the small step between a pixel row and the exact end or middle of the
    // gradient.
    auto near = [](SDL_Color c, Color want) {
        return std::abs(c.r - want.r * 255) <= 3 && std::abs(c.g - want.g * 255) <= 3 &&
               std::abs(c.b - want.b * 255) <= 3;
    };
    EXPECT_TRUE(near(At(kW / 2, 0), top));
    EXPECT_TRUE(near(At(kW / 2, kH - 1), bottom));
    EXPECT_TRUE(near(At(kW / 2, kH / 2), Color{(top.r + bottom.r) / 2, (top.g + bottom.g) / 2,
                                               (top.b + bottom.b) / 2}));
    // Equal top and bottom colours take the gradient out, so any difference between middle and
    // corner is the darkening. Red is 160 in the middle and must be under 112 near the corner.
    renderer->SetBackdrop({top, top, 0.5f});
    Step();
    EXPECT_TRUE(near(At(kW / 2, kH / 2), top)) << "the middle keeps its colour";
    EXPECT_LT(At(2, 2).r, top.r * 255 * 0.7f);
}

INSTANTIATE_TEST_SUITE_P(Fills, SceneDepthTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "IntoSurface" : "SdlRects"; });

}  // namespace
}  // namespace hexolo::testing
