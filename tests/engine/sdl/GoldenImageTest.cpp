// Draws the sample scene with the software renderer into an off-screen surface and checks
// chosen pixels.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/audio/AudioPlayer.h"
#include "engine/camera/Camera.h"
#include "engine/render/AboveUi.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/sdl/SampleScene.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/Shading.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/WorldFixture.h"

namespace hexolo {
namespace {

constexpr int kW = 540, kH = 960;

// Remembers what was played.
class RecordingAudio : public NullAudioPlayer {
  public:
    std::vector<std::string> Played;
    AudioHandle Play(std::string_view clip, float, bool) override {
        Played.emplace_back(clip);
        return Played.size();
    }
};

// The ways the renderer can fill meshes; every check holds for each.
enum class Fill { SpansIntoSurface, SpanRects, Triangles };

std::string FillName(const ::testing::TestParamInfo<Fill>& info) {
    switch (info.param) {
        case Fill::SpansIntoSurface:
            return "SpansIntoSurface";
        case Fill::SpanRects:
            return "SpanRects";
        default:
            return "Triangles";
    }
}

class GoldenImageTest : public testing::WorldFixture, public ::testing::WithParamInterface<Fill> {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        sdl = std::make_unique<SdlContext>(SdlContext::Mode::Offscreen);
        fonts = std::make_unique<FontLibrary>();
        target = std::make_unique<OffscreenTarget>(kW, kH);
        renderer = std::make_unique<SdlRenderer>(
            target->Renderer(), *fonts,
            GetParam() == Fill::SpansIntoSurface ? target->Surface() : nullptr);
        if (GetParam() == Fill::Triangles) renderer->SetMeshFill(SdlRenderer::MeshFill::Triangles);
        renderer->SetClearColor(SampleScene::kBackground);
        world().SetRenderer(renderer.get());
        scene = BuildSampleScene(world(), &audio);
        Step(3);
    }
    void TearDown() override {
        world().SetRenderer(nullptr);
        WorldFixture::TearDown();
    }

    // A point in the world's screen pixels (y up) to the surface's pixel.
    SDL_Color At(Vec2 screen) const {
        int x = static_cast<int>(screen.x * kW / static_cast<float>(1080));
        int y = static_cast<int>(kH - screen.y * kH / static_cast<float>(1920));
        return target->PixelAt(x, y);
    }
    SDL_Color AtWorld(Vec3 p) const {
        return At(scene.Camera->GetComponent<Camera>()->WorldToScreenPoint(p).XY());
    }
    static UiRect ScreenRect(Object* o) { return o->GetComponent<RectTransform>()->ScreenRect(); }

    RecordingAudio audio;
    std::unique_ptr<SdlContext> sdl;
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<OffscreenTarget> target;
    std::unique_ptr<SdlRenderer> renderer;
    SampleScene scene;
};

MATCHER_P2(IsColor, expected, tolerance, "") {
    auto c = [](float v) { return static_cast<int>(std::lround(v * 255)); };
    int dr = std::abs(arg.r - c(expected.r)), dg = std::abs(arg.g - c(expected.g)),
        db = std::abs(arg.b - c(expected.b));
    *result_listener << "is (" << int(arg.r) << ", " << int(arg.g) << ", " << int(arg.b) << ")";
    return dr <= tolerance && dg <= tolerance && db <= tolerance;
}

TEST_P(GoldenImageTest, BackgroundShowsWhereNothingIsDrawn) {
    for (Vec2 p : {Vec2{1060, 1420}, Vec2{20, 1420}, Vec2{540, 1380}, Vec2{1070, 20}})
        EXPECT_THAT(At(p), IsColor(SampleScene::kBackground, 1)) << p.x << ", " << p.y;
}

TEST_P(GoldenImageTest, StackTopsShowTheirTileColour) {
    ASSERT_FALSE(scene.TopTiles.empty());
    const auto& colors = SampleScene::TileColors();
    for (size_t i = 0; i < scene.TopTiles.size(); ++i) {
        Object* tile = scene.TopTiles[i];
        if (tile->Parent() == scene.FlippingTile->Parent()) continue;
        Vec3 topCentre = tile->TransformPoint({0, 0.11f, 0});
        // The board leans back, so a top is lit a little more than head-on: it catches some
        // highlight, but keeps its colour.
        Object& eye = *scene.Camera;
        Vec3 normal = eye.Rotation().Inverse().Rotate(tile->TransformDirection(Vec3::Up()));
        Color expected = ShadeFace(colors[scene.TopColors[i]], normal, 0);
        EXPECT_THAT(AtWorld(topCentre), IsColor(expected, 2)) << "stack " << i;
        EXPECT_THAT(AtWorld(topCentre), IsColor(colors[scene.TopColors[i]], 40)) << "stack " << i;
    }
}

TEST_P(GoldenImageTest, PanelIsDrawnWithRoundCorners) {
    UiRect panel = ScreenRect(scene.Panel);
    EXPECT_THAT(At({panel.X + 40, panel.Center().y}), IsColor(SampleScene::kPanel, 1));
    EXPECT_THAT(At({panel.XMax() - 40, panel.Center().y + 40}), IsColor(SampleScene::kPanel, 1));
    // The very corner is outside the rounded shape.
    EXPECT_THAT(At({panel.X + 2, panel.YMax() - 2}), IsColor(SampleScene::kBackground, 3));
}

TEST_P(GoldenImageTest, HalfFilledBarIsFilledOnTheLeftOnly) {
    UiRect bar = ScreenRect(scene.Bar);
    float y = bar.Center().y;
    EXPECT_THAT(At({bar.X + bar.Width * 0.1f, y}), IsColor(SampleScene::kBarFilled, 1));
    EXPECT_THAT(At({bar.X + bar.Width * 0.45f, y}), IsColor(SampleScene::kBarFilled, 1));
    EXPECT_THAT(At({bar.X + bar.Width * 0.55f, y}), IsColor(SampleScene::kBarEmpty, 1));
    EXPECT_THAT(At({bar.X + bar.Width * 0.9f, y}), IsColor(SampleScene::kBarEmpty, 1));
}

TEST_P(GoldenImageTest, TitleTextIsDrawnInWhiteOnThePanel) {
    UiRect panel = ScreenRect(scene.Panel);
    // Scan the title's band: white glyph pixels on the panel colour, and nothing else.
    int white = 0, other = 0;
    float top = panel.YMax() - 30, bottom = panel.YMax() - 130;
    for (float y = bottom; y < top; y += 2)
        for (float x = panel.Center().x - 200; x < panel.Center().x + 200; x += 2) {
            SDL_Color c = At({x, y});
            if (c.r > 240 && c.g > 240 && c.b > 240)
                ++white;
            else if (c.b < c.r)
                ++other;
        }
    EXPECT_GT(white, 200);
    EXPECT_EQ(other, 0);
}

TEST_P(GoldenImageTest, ParticlesShowWhereTheyAre) {
    Object* spark = world().CreateObject("Spark");
    spark->SetPosition({2.2f, 3.2f, -2});  // over the background, right of the bar
    auto* emitter = spark->AddComponent<ParticleEmitter>();
    emitter->StartSpeedMin = emitter->StartSpeedMax = 0;
    emitter->Gravity = {};
    emitter->Lifetime = 10;
    emitter->StartSize = emitter->EndSize = 0.3f;
    emitter->StartColor = emitter->EndColor = Color::FromHex(0xff00ff);
    emitter->Sprite = "white";
    Step();
    emitter->Emit(1);
    Step();
    ASSERT_EQ(emitter->Particles().size(), 1u);
    EXPECT_THAT(AtWorld(emitter->Particles()[0].Position), IsColor(Color::FromHex(0xff00ff), 1));
    EXPECT_THAT(AtWorld(emitter->Particles()[0].Position + Vec3{0.3f, 0, 0}),
                IsColor(SampleScene::kBackground, 1));
}

TEST_P(GoldenImageTest, ButtonClickPlaysItsSound) {
    Vec2 centre = ScreenRect(scene.Button).Center();
    world().GetInput().QueuePointer({PointerPhase::Down, centre, 0});
    Step();
    world().GetInput().QueuePointer({PointerPhase::Up, centre, 0});
    Step();
    EXPECT_EQ(audio.Played, std::vector<std::string>{"ClickPlay"});
}

TEST_P(GoldenImageTest, UnchangedFramesAreSkippedWhenAsked) {
    renderer->SetSkipUnchanged(true);
    Step();
    EXPECT_FALSE(renderer->LastDrawSkipped());
    EXPECT_EQ(renderer->LastChangedShare(), 1) << "the first frame is new all over";
    Step();
    EXPECT_TRUE(renderer->LastDrawSkipped());
    EXPECT_EQ(renderer->LastChangedShare(), 0);
    scene.FlippingTile->Rotate(Vec3{0, 1, 0}, 5, Space::World);
    Step();
    EXPECT_FALSE(renderer->LastDrawSkipped());
    // One tile turning: a small part of the screen, on either renderer.
    EXPECT_GT(renderer->LastChangedShare(), 0);
    EXPECT_LT(renderer->LastChangedShare(), 0.2);
    renderer->ForceRedraw();
    Step();
    EXPECT_FALSE(renderer->LastDrawSkipped());
    EXPECT_EQ(renderer->LastChangedShare(), 1);
}

// Two images that meet at a fractional pixel meet on screen too: no gap, on every path.
TEST_P(GoldenImageTest, ImagesThatMeetBetweenPixelsLeaveNoGap) {
    Object* canvas = world().Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    const Color green = Color::FromHex(0x22cc44);
    for (float left : {101.f, 302.f}) {  // reference units: 50.5 and 151 output pixels
        RectTransform* rect = RectTransform::Create(world(), "Piece", canvas);
        rect->SetAnchors({0, 0}, {0, 0});
        rect->Pivot = {0, 0};
        rect->SetSize({201, 60});
        rect->SetAnchoredPosition({left, 700});
        rect->Owner().AddComponent<Image>(green);
    }
    Step();
    for (float x = 110; x < 500; x += 2) EXPECT_THAT(At({x, 730}), IsColor(green, 1)) << x;
}

// A mesh under an AboveUi is drawn over the canvas; the same mesh without it, under it.
TEST_P(GoldenImageTest, MeshesAboveTheUiAreDrawnOverThePanel) {
    const UiRect panel = ScreenRect(scene.Panel);
    const Vec2 spot{panel.X + 120, panel.Center().y};
    const Vec3 at = scene.Camera->GetComponent<Camera>()->ScreenToWorldPoint({spot.x, spot.y, 5});
    const Color magenta = Color::FromHex(0xff00ff);
    Object* held = world().CreateObject("Held");
    Object* plate = world().CreateObject("Plate", held);
    plate->SetPosition(at);
    auto* mesh = plate->AddComponent<MeshRenderer>();
    mesh->MeshData = Shapes::HexPlate(0.3f, 0.05f);
    mesh->Materials = {MakeMaterial("Magenta", magenta, 1)};
    Step();
    EXPECT_THAT(At(spot), IsColor(SampleScene::kPanel, 1));
    auto* above = held->AddComponent<AboveUi>();
    Step();
    EXPECT_THAT(At(spot), IsColor(magenta, 8));
    above->SetEnabled(false);
    Step();
    EXPECT_THAT(At(spot), IsColor(SampleScene::kPanel, 1));
}

// A frame drawn again only where it changed must equal the same frame drawn whole.
TEST_P(GoldenImageTest, FramesDrawnInPartsMatchFramesDrawnWhole) {
    renderer->SetSkipUnchanged(true);
    Step(2);
    scene.FlippingTile->Rotate(Vec3{0, 1, 0}, 3, Space::World);
    scene.Bar->GetComponent<Image>()->FillAmount = 0.8f;
    Step();
    ASSERT_FALSE(renderer->LastDrawSkipped());
    EXPECT_FALSE(renderer->LastDrawWhole());
    const RgbaImage parts = target->Capture();
    renderer->ForceRedraw();
    Step();
    ASSERT_TRUE(renderer->LastDrawWhole());
    const RgbaImage whole = target->Capture();
    ASSERT_EQ(parts.Pixels.size(), whole.Pixels.size());
    int differ = 0;
    for (size_t i = 0; i < whole.Pixels.size(); ++i) differ += parts.Pixels[i] != whole.Pixels[i];
    EXPECT_EQ(differ, 0);
}

INSTANTIATE_TEST_SUITE_P(Fills, GoldenImageTest,
                         ::testing::Values(Fill::SpansIntoSurface, Fill::SpanRects,
                                           Fill::Triangles),
                         FillName);

// The sample scene after three frames, drawn off-screen: straight into the surface or all
// through SDL (meshes by SDL's triangles when asked), with its canvas or the meshes only.
RgbaImage RenderSample(FontLibrary& fonts, bool intoSurface, bool sdlTriangles, bool meshesOnly) {
    OffscreenTarget target(kW, kH);
    SdlRenderer renderer(target.Renderer(), fonts, intoSurface ? target.Surface() : nullptr);
    if (sdlTriangles) renderer.SetMeshFill(SdlRenderer::MeshFill::Triangles);
    World world;
    world.SetRenderer(&renderer);
    BuildSampleScene(world, nullptr);
    if (meshesOnly) world.Find("Canvas")->SetActive(false);
    for (int i = 0; i < 3; ++i) world.Frame(1.f / 60);
    return target.Capture();
}

// The span fill must give the picture SDL's own triangle fill gives, up to edge pixels.
TEST(GoldenImageFills, SpansMatchTriangles) {
    SdlContext sdl(SdlContext::Mode::Offscreen);
    FontLibrary fonts;
    RgbaImage spans = RenderSample(fonts, true, false, true);
    RgbaImage triangles = RenderSample(fonts, false, true, true);
    ASSERT_EQ(spans.Pixels.size(), triangles.Pixels.size());
    auto same = [&](int x, int y, int ox, int oy) {
        if (ox < 0 || oy < 0 || ox >= kW || oy >= kH) return false;
        const uint8_t* a = &spans.Pixels[(y * kW + x) * 4];
        const uint8_t* b = &triangles.Pixels[(oy * kW + ox) * 4];
        return std::abs(a[0] - b[0]) <= 8 && std::abs(a[1] - b[1]) <= 8 &&
               std::abs(a[2] - b[2]) <= 8;
    };
    // SDL snaps corners to whole pixels and has its own rule for a pixel centre on an edge, so
    // edges may move by a pixel and a band one pixel thin may lose a row to its neighbour; a
    // face missing or out of order would differ in thousands.
    int differ = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) near = same(x, y, x + dx, y + dy);
            differ += !near;
        }
    EXPECT_LT(differ, 200) << differ << " pixels differ";
}

// The UI blended straight into the surface must give what SDL's own blitter gives (the same
// integer steps), so the two paths cannot drift apart.
TEST(GoldenImageFills, DirectBlendingMatchesSdlBlending) {
    SdlContext sdl(SdlContext::Mode::Offscreen);
    FontLibrary fonts;
    RgbaImage direct = RenderSample(fonts, true, false, false);
    RgbaImage sdlBlend = RenderSample(fonts, false, false, false);
    ASSERT_EQ(direct.Pixels.size(), sdlBlend.Pixels.size());
    int differ = 0, worst = 0;
    for (size_t i = 0; i < direct.Pixels.size(); i += 4)
        for (size_t c = 0; c < 3; ++c) {
            int d = std::abs(direct.Pixels[i + c] - sdlBlend.Pixels[i + c]);
            worst = std::max(worst, d);
            differ += d > 1;
        }
    EXPECT_EQ(differ, 0) << "worst channel difference " << worst;
}

}  // namespace
}  // namespace hexolo
