/*
 * Builds a fixed demo scene in a world: a camera, a tilted board of hex cells with stacked tiles,
 * one tile in mid-flip and a screen UI. BuildSampleScene places the camera and board, turns each
 * stack definition into a plate plus its tiles, then leaves the widgets to BuildUi. The widget
 * helpers return a component, and callers reach its object through Owner() to nest the next one.
 * The SampleScene handed back holds plain pointers, so it is of use only while those objects
 * exist.
 */
#include "engine/sdl/SampleScene.h"

#include <cmath>

#include "engine/audio/AudioPlayer.h"
#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"

namespace hexolo {

namespace {

constexpr float kCell = 0.72f;  // centre-to-corner spacing of the board grid
constexpr float kPlateRadius = 0.68f;
constexpr float kTileRadius = 0.6f;
constexpr float kTileHeight = 0.11f;

// Brightens or darkens a colour, capping each channel at 1: a red of 1.0 times 1.15 stays 1.0.
// Alpha is left as it is.
Color Scaled(const Color& c, float k) {
    return {std::fmin(1.f, c.r * k), std::fmin(1.f, c.g * k), std::fmin(1.f, c.b * k), c.a};
}

// The five slots of a tile in one colour: top, bottom, sides, bevel, base edge.
std::vector<MaterialRef> TileMaterials(const Color& c) {
    return {MakeMaterial("top", c), MakeMaterial("bottom", Scaled(c, 0.6f)),
            MakeMaterial("side", Scaled(c, 0.8f)), MakeMaterial("bevel", Scaled(c, 1.15f)),
            MakeMaterial("edge", Scaled(c, 0.55f))};
}

// Columns are 1.08 apart and rows about 1.247. Column 1, row 0 lands at about (1.08, 0.62), since
// half a row is added for the odd column; column 0, row -1 lands at (0, -1.25).
Vec3 CellCentre(int column, int row) {
    // Flat-topped hexes; odd columns sit half a row higher.
    float x = 1.5f * kCell * static_cast<float>(column);
    float y = std::sqrt(3.f) * kCell * (static_cast<float>(row) + (column & 1 ? 0.5f : 0.f));
    return {x, y, 0};
}

Object* AddTile(World& world, Object* holder, const Color& color, int level) {
    static MeshRef mesh = Shapes::HexPrism(kTileRadius, kTileHeight);
    Object* tile = world.CreateObject("Tile", holder);
    // Lower z is nearer the camera, so higher levels stack toward the viewer: level 1 sits at
    // -0.12 and level 3 at -0.34.
    tile->SetLocalPosition({0, 0, -kTileHeight * static_cast<float>(level) - 0.01f});
    tile->SetLocalEulerAngles({-90, 0, 0});
    auto* r = tile->AddComponent<MeshRenderer>();
    r->MeshData = mesh;
    r->Materials = TileMaterials(color);
    return tile;
}

// A widget of `size` reference units at `position` from its anchor point.
RectTransform* Widget(World& world, const char* name, Object* parent, Vec2 anchor, Vec2 position,
                      Vec2 size) {
    RectTransform* rect = RectTransform::Create(world, name, parent);
    rect->SetAnchors(anchor, anchor);
    rect->SetSize(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

Text* Label(World& world, Object* parent, const char* text, float size, bool bold = false) {
    RectTransform* rect = RectTransform::Create(world, "Label", parent);
    rect->Stretch();
    auto* label = rect->Owner().AddComponent<Text>(text, size);
    label->Bold = bold;
    // The text covers its whole parent, so it is kept out of raycasts and does not stand between
    // the pointer and the button below it.
    label->RaycastTarget = false;
    return label;
}

Image* Icon(World& world, Object* parent, const char* sprite, Vec2 anchor, Vec2 position,
            float size, Color tint = Color::White()) {
    RectTransform* rect = Widget(world, sprite, parent, anchor, position, {size, size});
    auto* image = rect->Owner().AddComponent<Image>(tint, sprite);
    image->RaycastTarget = false;
    return image;
}

void BuildUi(World& world, SampleScene& scene, AudioPlayer* audio) {
    world.CreateObject("EventSystem")->AddComponent<UiEventSystem>();
    Object* canvas = &Canvas::Create(world)->Owner();

    // The top panel: title, level and the two counters.
    RectTransform* panel = RectTransform::Create(world, "Panel", canvas);
    // The anchors span the parent's full top edge, so the width in SizeDelta is relative: -80
    // leaves 40 units free on each side, while 330 is the real height. With the pivot at the top
    // centre, -50 hangs the panel 50 units below that edge.
    panel->SetAnchors({0, 1}, {1, 1});
    panel->Pivot = {0.5f, 1};
    panel->SizeDelta = {-80, 330};
    panel->SetAnchoredPosition({0, -50});
    panel->Owner().AddComponent<Image>(SampleScene::kPanel, "rounded");
    scene.Panel = &panel->Owner();
    RectTransform* title = Widget(world, "Title", scene.Panel, {0.5f, 1}, {0, -80}, {700, 110});
    Label(world, &title->Owner(), "Hexolo", 88, true);
    RectTransform* level = Widget(world, "Level", scene.Panel, {0.5f, 1}, {0, -175}, {700, 70});
    Label(world, &level->Owner(), "Level <color=#ffb52e>12</color>  ·  target 120", 44);
    Icon(world, scene.Panel, "heart", {0.5f, 0}, {-250, 60}, 64, Color::FromHex(0xff5d73));
    Label(world, &Widget(world, "Lives", scene.Panel, {0.5f, 0}, {-165, 60}, {100, 64})->Owner(),
          "5", 44, true);
    Icon(world, scene.Panel, "coin", {0.5f, 0}, {110, 60}, 64, Color::FromHex(0xffc93c));
    Label(world, &Widget(world, "Coins", scene.Panel, {0.5f, 0}, {230, 60}, {160, 64})->Owner(),
          "1250", 44, true);

    // The score bar, half full.
    RectTransform* bar = Widget(world, "Bar", canvas, {0.5f, 1}, {0, -440}, {800, 44});
    bar->Owner().AddComponent<Image>(SampleScene::kBarEmpty);
    RectTransform* fill = RectTransform::Create(world, "Fill", &bar->Owner());
    fill->Stretch();
    auto* fillImage = fill->Owner().AddComponent<Image>(SampleScene::kBarFilled);
    // The fill covers the whole bar and is cut by FillAmount rather than resized: 0.5 shows 400 of
    // the 800 units.
    fillImage->Fill = FillMethod::Horizontal;
    fillImage->FillAmount = 0.5f;
    scene.Bar = &bar->Owner();
    Icon(world, canvas, "pencil", {0.5f, 1}, {-450, -440}, 72, SampleScene::kBarFilled);

    // The play button: a click plays a sound and counts.
    RectTransform* play = Widget(world, "Play", canvas, {0.5f, 0}, {0, 290}, {520, 140});
    auto* face = play->Owner().AddComponent<Image>(Color::FromHex(0x35b86b), "rounded");
    auto* button = play->Owner().AddComponent<Button>();
    button->TargetGraphic = face;
    Icon(world, &play->Owner(), "play", {0, 0.5f}, {90, 0}, 76);
    RectTransform* caption =
        Widget(world, "Caption", &play->Owner(), {0.5f, 0.5f}, {40, 0}, {360, 120});
    Text* label = Label(world, &caption->Owner(), "Play", 64, true);
    scene.Button = &play->Owner();
    // The count lives inside the callback, so it starts at 0 for each scene built and the first
    // click shows "Played 1". The label and audio pointers are captured raw and must outlive the
    // button; with a null audio the count still goes up.
    button->OnClick.AddListener([audio, label, clicks = 0]() mutable {
        if (audio) audio->Play("ClickPlay", 1, false);
        label->SetText("Played " + std::to_string(++clicks));
    });

    // A row of the other icons.
    const char* icons[] = {"hammer", "swap", "refresh", "gear",  "star", "lock",
                           "ad",     "eye",  "home",    "close", "check"};
    // Eleven icons 100 apart run from -500 to 500, which centres the row; another name needs a new
    // start.
    float x = -500;
    for (const char* name : icons) {
        Icon(world, canvas, name, {0.5f, 0}, {x, 120}, 72, Color::FromHex(0x2f3b63));
        x += 100;
    }
}

// Stacks bottom first as (colour id, count) runs.
struct StackDef {
    int Column, Row;
    std::vector<std::pair<int, int>> Runs;
};

}  // namespace

// A colour id is an index into this list, so ids run from 0 to 5 and the stacks in
// BuildSampleScene depend on the order.
const std::vector<Color>& SampleScene::TileColors() {
    static const std::vector<Color> colors = {Color::FromHex(0xe8485c), Color::FromHex(0x3fbf6a),
                                              Color::FromHex(0x3d8ee8), Color::FromHex(0xf5c531),
                                              Color::FromHex(0x9b5de5), Color::FromHex(0xff8c42)};
    return colors;
}

SampleScene BuildSampleScene(World& world, AudioPlayer* audio) {
    SampleScene scene;
    scene.Camera = world.CreateObject("Main Camera");
    scene.Camera->SetPosition({0, 0.4f, -10});
    scene.Camera->AddComponent<Camera>()->OrthographicSize = 4.8f;

    Object* board = world.CreateObject("Board");
    // Columns 0 to 3 span 3 * 1.5 = 4.5 times kCell, so shifting left by 2.25 * kCell centres them
    // on x = 0.
    board->SetPosition({-2.25f * kCell, -0.75f, 0});
    // Tipped back a little so the stacks show their height.
    board->SetLocalEulerAngles({25, 0, 0});
    MeshRef plateMesh = Shapes::HexPlate(kPlateRadius, 0.08f);
    MaterialRef plate = MakeMaterial("Plate", SampleScene::kPlate);
    const std::vector<StackDef> stacks = {
        {0, 0, {{0, 2}, {3, 3}}},
        {1, 0, {{1, 4}}},
        {2, 0, {{2, 1}, {4, 2}}},
        {3, 0, {{5, 3}}},
        {0, 1, {}},
        {1, 1, {{2, 2}, {0, 3}}},
        {2, 1, {{3, 5}}},
        {3, 1, {{4, 1}, {1, 2}}},
        {1, 2, {}},
        {2, 2, {{0, 1}, {5, 2}}},
        {0, -1, {{1, 2}}},
        {3, -1, {}},
    };
    const auto& colors = SampleScene::TileColors();
    for (const StackDef& s : stacks) {
        Object* cell = world.CreateObject("Cell", board);
        cell->SetLocalPosition(CellCentre(s.Column, s.Row));
        auto* r = cell->AddComponent<MeshRenderer>();
        r->MeshData = plateMesh;
        r->Materials = {plate};
        // Empty stacks get a plate too, so Plates has 12 entries while TopTiles and TopColors have
        // 9; an index into one does not fit the others.
        scene.Plates.push_back(cell);
        // The level carries on across runs: {0, 2}, {3, 3} puts colour 0 on levels 1 and 2 and
        // colour 3 on levels 3 to 5, and the last one made is the top.
        int level = 1;
        Object* top = nullptr;
        for (auto [color, count] : s.Runs)
            for (int i = 0; i < count; ++i) top = AddTile(world, cell, colors[color], level++);
        if (top) {
            scene.TopTiles.push_back(top);
            scene.TopColors.push_back(s.Runs.back().first);
        }
    }

    // A tile half way through its flip from one stack to the next: lifted toward the viewer
    // and turned on its side.
    Vec3 from = CellCentre(1, 1), to = CellCentre(2, 1);
    Object* flying = world.CreateObject("Flying", board);
    // The midpoint is about (1.62, 1.56), lifted to (1.62, 1.71, -1.1) in the board's own space.
    flying->SetLocalPosition((from + to) / 2.f + Vec3{0, 0.15f, -1.1f});
    scene.FlippingTile = AddTile(world, flying, colors[0], 0);
    // Turning about the world's y axis keeps the board's tilt and the tile's own -90 degrees out
    // of the axis.
    scene.FlippingTile->Rotate(Vec3{0, 1, 0}, 65, Space::World);
    BuildUi(world, scene, audio);
    return scene;
}

}  // namespace hexolo
