// The colouring pictures through the SDL front end:
//   RasterisePicture/SIDE    every sprite of a picture (outline, finished, each part with what
//                            covers it cut out) drawn by librsvg at SIDE pixels, from a cold
//                            cache; picture 29 (six parts) beside a plain square at that size
//   PlainSquare/SIDE         the reference: one rectangle, the same size
//   DrawingFrame/W/H         a frame of the drawing screen while the draw key is held (the fill
//                            and the pen move each frame; the sprites stay cached), beside
//   EmptyFrame/W/H           a frame of the same target with nothing in it
// Goal: a whole picture in under 100 ms at 940 pixels (the first frame of the drawing screen at
// 1080 x 1920), and a drawing frame under 8 ms at 540 x 960.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/platform/WallClock.h"
#include "engine/render/VectorSprite.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SvgRasterizer.h"
#include "engine/store/MemoryStore.h"
#include "meta/drawing/DrawController.h"
#include "meta/drawing/PictureCatalogue.h"
#include "meta/drawing/PictureSprites.h"
#include "meta/home/HomeController.h"
#include "meta/wallet/CurrencyManager.h"
#include "scene/GameScene.h"

using namespace hexolo;

namespace {

constexpr int kPicture = 29;

const std::vector<PictureData>& Pictures() {
    static const std::vector<PictureData> pictures = *ParsePictureCatalogue(kPictureCatalogueText);
    return pictures;
}

void RasterisePicture(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    VectorSpriteRegistry sprites;
    PictureSprites::Register(sprites, Pictures());
    const PictureData& picture = Pictures()[kPicture];
    const float k = static_cast<float>(side) / PictureSprites::ViewBox;
    RgbaImage image;
    for (auto _ : state) {
        SvgRasterizer rasterizer;  // cold: the document is parsed again
        rasterizer.Render(*sprites.Find(PictureSprites::Outline(kPicture)), side, side, image);
        rasterizer.Render(*sprites.Find(PictureSprites::Done(kPicture)), side, side, image);
        for (size_t i = 0; i < picture.items.size(); ++i) {
            PicturePoint min, max;
            PictureSprites::PartBox(picture.items[i], min, max);
            rasterizer.Render(*sprites.Find(PictureSprites::Part(kPicture, i)),
                              static_cast<int>(std::lround((max.x - min.x) * k)),
                              static_cast<int>(std::lround((max.y - min.y) * k)), image);
        }
        benchmark::DoNotOptimize(image.Pixels.data());
    }
}

void PlainSquare(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    VectorSprite square;
    square.Svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512"><rect width="512" height="512" fill="#88ccee"/></svg>)";
    RgbaImage image;
    for (auto _ : state) {
        SvgRasterizer rasterizer;
        rasterizer.Render(square, side, side, image);
        benchmark::DoNotOptimize(image.Pixels.data());
    }
}

struct Game {
    SdlContext sdl{SdlContext::Mode::Offscreen};
    FontLibrary fonts;
    OffscreenTarget surface;
    SdlRenderer renderer;
    MemoryStore store;
    ManualWallClock clock{{2026, 12, 22, 10, 0, 0}};
    Random rng{1};
    World world;
    GameScene scene;
    Game(int w, int h)
        : surface(w, h),
          renderer(surface.Renderer(), fonts, surface.Surface()),
          world(WorldConfig{}, WorldServices{&store, &clock, &rng}) {
        world.SetScreenSize(w, h);
        world.SetRenderer(&renderer);
    }
};

void DrawingFrame(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    game.store.SetInt("FirstOpen", 1);
    game.scene = GameScene::Build(game.world);
    game.scene.Home->Launch();
    game.scene.Wallet->SetPencilCollect(1'000'000);
    for (int i = 0; i < 30; ++i) game.world.Frame(1.f / 60);
    game.scene.Home->ShowDraw(0);
    for (int i = 0; i < 30; ++i) game.world.Frame(1.f / 60);
    game.scene.Draw->PointDown();
    for (auto _ : state) {
        if (!game.scene.Draw->IsHold) game.scene.Draw->PointDown();
        game.world.Frame(1.f / 60);
    }
}

void EmptyFrame(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    game.world.Frame(1.f / 60);
    for (auto _ : state) game.world.Frame(1.f / 60);
}

}  // namespace

BENCHMARK(RasterisePicture)->Arg(470)->Arg(940)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainSquare)->Arg(470)->Arg(940)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawingFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(EmptyFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
