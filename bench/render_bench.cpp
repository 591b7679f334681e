// Cost of one frame (update plus draw) through the SDL front end's software renderer into an
// off-screen surface, beside the cost of an empty frame on the same target:
//   EmptyFrame/W/H    a world with only a camera: clear and nothing else
//   SceneFrame/W/H/T/D 600 tile objects on 60 bevelled hex plates standing on their base slab
//                     (board tilted T degrees), a soft see-through shadow under every stack,
//                     every top tile flipping, 40 UI elements (panels, icons, fill bars and
//                     text), over a gradient backdrop
// Goal: SceneFrame under 4 ms at 540x960.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace hexolo;

namespace {

constexpr int kColumns = 6, kRows = 10, kTilesPerStack = 10;

struct Target {
    SdlContext sdl{SdlContext::Mode::Offscreen};
    FontLibrary fonts;
    OffscreenTarget surface;
    SdlRenderer renderer;
    World world;
    Target(int w, int h) : surface(w, h), renderer(surface.Renderer(), fonts, surface.Surface()) {
        world.SetRenderer(&renderer);
        renderer.SetBackdrop({Color::FromHex(0xa9ddf3), Color::FromHex(0x5b9cd2), 0.3f});
        Object* eye = world.CreateObject("Main Camera");
        eye->SetPosition({0, 0, -10});
        eye->AddComponent<Camera>()->OrthographicSize = 4.8f;
    }
};

void BuildBoard(World& world, float tilt) {
    MeshRef plate = Shapes::BevelPlate(0.42f, 0.05f, 0.04f, 0.5f, 0.3f);
    MeshRef tile = Shapes::HexPrism(0.38f, 0.06f);
    std::vector<std::vector<Vec2>> layers;
    for (float radius : {0.36f, 0.39f, 0.42f, 0.45f}) {
        layers.emplace_back();
        for (int i = 0; i < 6; ++i) {
            const float a = 3.14159265f / 3 * static_cast<float>(i);
            layers.back().push_back({0.03f + radius * std::cos(a), -0.05f + radius * std::sin(a)});
        }
    }
    MeshRef shadow = Shapes::FlatPolygons(layers, true);
    MaterialRef plateColor = MakeMaterial("plate", Color::FromHex(0x51607e));
    MaterialRef baseColor = MakeMaterial("base", Color::FromHex(0x26314d));
    MaterialRef shade = MakeMaterial("shadow", Color::FromHex(0x0b1022, 0.11f), 1.f);
    std::vector<std::vector<MaterialRef>> colors;
    for (uint32_t hex : {0xe8485cu, 0x3fbf6au, 0x3d8ee8u, 0xf5c531u, 0x9b5de5u}) {
        Color c = Color::FromHex(hex);
        colors.push_back({MakeMaterial("top", c), MakeMaterial("bottom", c),
                          MakeMaterial("side", c), MakeMaterial("bevel", c),
                          MakeMaterial("edge", c)});
    }
    Object* board = world.CreateObject("Board");
    board->SetPosition({-1.7f, -3.6f, 0});
    board->SetLocalEulerAngles({tilt, 0, 0});
    for (int col = 0; col < kColumns; ++col) {
        for (int row = 0; row < kRows; ++row) {
            Object* cell = world.CreateObject("Cell", board);
            cell->SetLocalPosition({0.68f * static_cast<float>(col),
                                    0.78f * (static_cast<float>(row) + (col & 1 ? 0.5f : 0.f)), 0});
            auto* r = cell->AddComponent<MeshRenderer>();
            r->MeshData = plate;
            r->Materials = {plateColor, baseColor};
            Object* under = world.CreateObject("Shadow", cell);
            under->SetLocalPosition({0, 0, -0.004f});
            auto* s = under->AddComponent<MeshRenderer>();
            s->MeshData = shadow;
            s->Materials.assign(layers.size(), shade);
            for (int k = 0; k < kTilesPerStack; ++k) {
                Object* t = world.CreateObject("Tile", cell);
                t->SetLocalPosition({0, 0, -0.06f * static_cast<float>(k + 1)});
                t->SetLocalEulerAngles({-90, 0, 0});
                auto* m = t->AddComponent<MeshRenderer>();
                m->MeshData = tile;
                m->Materials = colors[(col + row + k / 4) % colors.size()];
                if (k == kTilesPerStack - 1)  // the top tile keeps turning over
                    world.Tweens().RotateLocal(t, {90, 0, 0}, 0.5f).SetLoopPingPong();
            }
        }
    }
}

// UI elements drawn over the board; their kinds cycle through panel, icon, bar and label.
void BuildBenchUi(World& world, int count) {
    Object* canvas = &Canvas::Create(world)->Owner();
    const char* icons[] = {"heart", "coin", "star", "gear", "hammer", "swap"};
    for (int i = 0; i < count; ++i) {
        RectTransform* rect = RectTransform::Create(world, "Widget", canvas);
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetSize({240, 90});
        rect->SetAnchoredPosition(
            {140.f + 270.f * static_cast<float>(i % 4), -60.f - 100.f * static_cast<float>(i / 4)});
        Object* o = &rect->Owner();
        switch (i % 4) {
            case 0:
                o->AddComponent<Image>(Color::FromHex(0x2f3b63, 0.9f), "rounded");
                break;
            case 1:
                o->AddComponent<Image>(Color::FromHex(0xffc93c), icons[i % 6]);
                break;
            case 2: {
                auto* bar = o->AddComponent<Image>(Color::FromHex(0xffb52e));
                bar->Fill = FillMethod::Horizontal;
                bar->FillAmount = 0.6f;
                break;
            }
            default:
                o->AddComponent<Text>("Score <color=#ffb52e>" + std::to_string(i) + "</color>", 40);
        }
    }
}

void EmptyFrame(benchmark::State& state) {
    Target target(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    target.world.Frame(1.f / 60);
    for (auto _ : state) target.world.Frame(1.f / 60);
}

void SceneFrame(benchmark::State& state) {
    Target target(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // As in the game's window: each frame compared with the last, only what changed drawn.
    target.renderer.SetSkipUnchanged(state.range(3) != 0);
    BuildBoard(target.world, static_cast<float>(state.range(2)));
    BuildBenchUi(target.world, 40);
    target.world.Frame(1.f / 60);
    for (auto _ : state) target.world.Frame(1.f / 60);
    state.counters["faces"] = static_cast<double>(target.renderer.LastFaceCount());
    state.counters["spans"] = static_cast<double>(target.renderer.LastSpanCount());
}

}  // namespace

BENCHMARK(EmptyFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
// Third argument: the board's tilt in degrees (0: seen straight on, stacks show only their tops);
// fourth: 1 compares each frame with the last and draws only what changed, as the window does.
BENCHMARK(SceneFrame)
    ->Args({540, 960, 0, 0})
    ->Args({540, 960, 25, 0})
    ->Args({540, 960, 25, 1})
    ->Args({1080, 1920, 0, 0})
    ->Unit(benchmark::kMillisecond);
