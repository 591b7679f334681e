/*
 * Assembles the drawing screen from widgets and hands the controller pointers to those it will
 * change later. Build makes the root and its DrawController first, then calls one helper for each
 * region, and the helpers fill in fields such as TextPencil, CountFill, FillProcess and Complete.
 * Input runs the other way, through callbacks that hold the controller or the completion panel.
 * The whole tree is left inactive until DrawController::Show turns it on.
 */
#include "meta/drawing/DrawScreen.h"

#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "meta/drawing/CanvasBurst.h"
#include "meta/drawing/DrawComplete.h"
#include "meta/drawing/DrawController.h"
#include "meta/drawing/DrawPen.h"
#include "meta/drawing/PictureDraw.h"
#include "meta/drawing/PictureView.h"
#include "meta/drawing/TextEffectDraw.h"

namespace hexolo::DrawScreen {

using namespace Widgets;
using namespace Look;

namespace {

constexpr float kPaperSide = 1000;
// Against the 1000-unit paper this leaves a margin of 30 units on each side of the picture.
constexpr float kArtSide = 940;
// Shared by the gold square and the darker one behind it, so the two move together.
constexpr Vec2 kPaperAt{0, 170};
constexpr Vec2 kKeySize{640, 170};

// The title label goes back through a pointer because the pictures, built later, write their names
// into it. The close callback holds a reference to the controller, which sits on an ancestor of
// the button.
void BuildTopBar(World& world, DrawController& draw, Object* root, Text** title) {
    RectTransform* bar = Rect(world, "TopPanel", root, kTop, {1040, 130}, {0, -90});
    AddImage(bar, kBar);
    Button* close = RoundButton(world, "ButtonClose", Own(bar), {0, 0.5f}, {100, 100}, {70, 0},
                                kButton, "close", 56, [&draw] { draw.OnButtonClose(); });
    (void)close;
    *title = Label(world, Own(bar), "", 48, {-40, 0}, {620, 100}, Color::White(), true);
    RectTransform* pill = Rect(world, "Pencils", Own(bar), {1, 0.5f}, {270, 90}, {-160, 0});
    AddImage(pill, kPanel);
    Icon(world, Own(pill), "pencil", 72, {-90, 0});
    draw.TextPencil = Label(world, Own(pill), "0", 42, {30, 0}, {170, 90}, Color::White(), true);
    // Floating "-1"s leave the pencil counter.
    RectTransform* effects = Rect(world, "TextEffects", Own(pill), kCentre, {10, 10}, {30, -40});
    draw.ParentTextEffect = Own(effects);
}

// Builds one "-1" for the controller's pool; GetATextEffect calls this only when no inactive text
// is left to reuse.
TextEffectDraw* FloatingText(World& world, Object* parent) {
    RectTransform* rect = Rect(world, "TextEffect", parent, kCentre, {140, 60});
    Text* text = AddText(rect, "-1", 44, kGold);
    text->Bold = true;
    auto* effect = Own(rect)->AddComponent<TextEffectDraw>();
    effect->TextColor = text;
    effect->TimeEnd = 0.6f;
    // The text drops 120 units, from -10 to -130, while its gold fades to transparent over 0.6
    // seconds.
    effect->PosStart = {0, -10};
    effect->PosEnd = {0, -130};
    effect->ColorStart = kGold;
    effect->ColorEnd = kGold.WithAlpha(0);
    // Handed over inactive; GetATextEffect switches it on once it has joined the pool.
    Own(rect)->SetActive(false);
    return effect;
}

// The paper with a gold frame; the pictures sit on it.
Object* BuildPaper(World& world, Object* root) {
    // Both squares measure 1036, which gives the 1000-unit paper an 18-unit border. The deep gold
    // one sits 10 units lower and shows as a rim along the bottom.
    RectTransform* frame = Rect(world, "Frame", root, kCentre, {kPaperSide + 36, kPaperSide + 36},
                                kPaperAt + Vec2{0, -10});
    AddImage(frame, kGoldDeep);
    RectTransform* gold =
        Rect(world, "Gold", root, kCentre, {kPaperSide + 36, kPaperSide + 36}, kPaperAt);
    AddImage(gold, kGold);
    RectTransform* paper = Rect(world, "Paper", Own(gold), kCentre, {kPaperSide, kPaperSide});
    AddImage(paper, kPaper);
    return Own(paper);
}

// The pen: a pencil whose tip is its pivot, with a soft shadow.
DrawPen* BuildPen(World& world, Object* parent) {
    RectTransform* pen = Rect(world, "Pen", parent, kCentre, {150, 150});
    // The pivot lies 15 units in from the left and bottom of the 150-unit square, where the tip is
    // drawn, so placing the pen places its tip.
    pen->Pivot = {0.1f, 0.1f};
    RectTransform* shadow = Full(world, "Shadow", Own(pen));
    shadow->SetAnchoredPosition({10, -10});
    // Neither the shadow nor the pencil takes touches, so the pen cannot block what it passes
    // over.
    AddImage(shadow, kInk.WithAlpha(0.3f), "pencil")->RaycastTarget = false;
    AddImage(Full(world, "Pencil", Own(pen)), kHeart, "pencil")->RaycastTarget = false;
    return Own(pen)->AddComponent<DrawPen>();
}

// One tag serves all the pictures: ItemDraw::ShowPercent moves it to the part in question and
// rewrites its text. It starts hidden.
void BuildPercentTag(World& world, DrawController& draw, Object* parent) {
    RectTransform* tag = Rect(world, "CountFill", parent, kCentre, {150, 66});
    AddImage(tag, kGold)->RaycastTarget = false;
    draw.TextCountFill = Label(world, Own(tag), "0%", 38, {}, {150, 66}, Color::White(), true);
    draw.CountFill = Own(tag);
    Own(tag)->SetActive(false);
}

void BuildProgress(World& world, DrawController& draw, Object* root) {
    RectTransform* bar = Rect(world, "Progress", root, kCentre, {760, 44}, {0, -440});
    AddImage(bar, kBar);
    // The bar's gold part grows from the left with its rounded ends kept.
    RectTransform* fill = Full(world, "Fill", Own(bar));
    AddImage(fill, kGold)->RaycastTarget = false;
    // ShowProcess sets this rectangle's right anchor to the coloured share and hides it at zero.
    draw.FillProcess = fill;
    draw.TextProcess = Label(world, root, "0%", 44, {0, -510}, {300, 70}, kGold, true);
}

// The draw key: hold it to colour. Its face rises above a darker edge and sinks while pressed.
void BuildDrawKey(World& world, DrawController& draw, Object* root) {
    RectTransform* key =
        Rect(world, "ButtonDraw", root, kCentre, {kKeySize.x + 40, kKeySize.y + 90}, {0, -700});
    // The invisible image gives the key a touch area of 680 by 260 around its 640 by 170 face. It
    // stays still while the face sinks, so the movement cannot slide the key out from under a
    // finger.
    AddImage(key, Color::Clear(), "");
    auto* button = Own(key)->AddComponent<Button>();
    // Every release reaches PointUp, even when PointDown refused the press or the hold has already
    // ended by itself.
    button->OnPressedChanged.AddListener([&draw](bool pressed) {
        if (pressed)
            draw.PointDown();
        else
            draw.PointUp();
    });
    draw.ButtonDraw = button;
    RectTransform* edge = Rect(world, "Edge", Own(key), kCentre, kKeySize, {0, -20});
    AddImage(edge, kPlayDeep)->RaycastTarget = false;
    RectTransform* face = Rect(world, "Face", Own(key), kCentre, kKeySize,
                               {0, DrawController::TextDrawReleasedY - 20});
    draw.ImageButton = AddImage(face, kPlay);
    draw.ImageButton->RaycastTarget = false;
    Icon(world, Own(face), "pencil", 84, {-240, 0});
    Label(world, Own(face), "HOLD TO DRAW", 48, {40, 0}, {500, 100}, Color::White(), true);
    // The controller moves the whole face, so the icon and the label sink along with it.
    draw.TextDraw = Own(face);
    // The three looks share one sprite and differ only in tint; the controller swaps them as the
    // key is pressed, released or left without pencils.
    draw.SpriteUnPress = {"rounded", kPlay};
    draw.SpritePress = {"rounded", kPlayPressed};
    draw.SpriteDisable = {"rounded", kLocked};
}

void BuildComplete(World& world, DrawController& draw, Object* root) {
    CanvasGroup* group = Layer(world, "DrawComplete", root);
    Object* layer = Own(group);
    auto* complete = layer->AddComponent<DrawComplete>();
    Dim(world, layer, kDeepDimAlpha);
    RectTransform* panel = Rect(world, "Panel", layer, kCentre, {900, 1180}, {0, 40});
    AddImage(panel, kPanel);
    RectTransform* ribbon = Rect(world, "Ribbon", Own(panel), kTop, {760, 130});
    AddImage(ribbon, kGold);
    Label(world, Own(ribbon), "WELL DONE!", 60, {}, {740, 120}, Color::White(), true);
    // The copy of the picture is placed relative to the panel, so CopyY counts from the panel's
    // centre.
    complete->PictureParent = Own(panel);
    complete->TextName =
        Label(world, Own(panel), "", 48, {0, -150}, {820, 80}, Color::White(), true);
    RectTransform* reward = Rect(world, "Reward", Own(panel), kCentre, {360, 110}, {0, -270});
    AddImage(reward, kBar);
    Icon(world, Own(reward), "coin", 84, {-100, 0});
    Label(world, Own(reward), "+", 52, {-20, 0}, {60, 100}, Color::White(), true);
    // The 25 is only a starting text; DrawComplete::Show replaces it with the amount paid.
    complete->TextCoin =
        Label(world, Own(reward), "25", 52, {60, 0}, {140, 100}, Color::White(), true);
    Button* confirm =
        WideButton(world, "ButtonConfirm", Own(panel), {0, -440}, {560, 150}, "COLLECT", kPlay,
                   "check", [complete] { complete->OnButtonConfirm(); });
    // The glint is given the button's own width of 560, so change both together.
    AddGlint(world, confirm, 560);
    // Each entry is an offset from the panel's centre and a size. The offsets clear the copy's
    // half width of 262.5 units, which puts the stars around the picture.
    const std::pair<Vec2, float> stars[] = {{{-330, 360}, 90}, {{345, 90}, 70}, {{-350, 20}, 56}};
    for (const auto& [at, size] : stars) Icon(world, Own(panel), "star", size, at, kGold);
    draw.Complete = complete;
    // Confetti from the picture, over the panel.
    draw.ParticleDone = CanvasBurst::Make(world, "ParticleDone", Own(panel), 2.f,
                                          {kGold, kHeart, kButton, kPlay}, 30, 1.6f, 1500, 26);
    // The same height as the picture's copy, so the burst starts from its middle.
    draw.ParticleDone->SetLocalPosition({0, DrawComplete::CopyY, 0});
}

}  // namespace

DrawController* Build(World& world, Object* canvas, const std::vector<PictureData>& pictures) {
    RectTransform* rect = Full(world, "Draw", canvas);
    Object* root = Own(rect);
    auto* draw = root->AddComponent<DrawController>();
    // Starts transparent, so the first Show has something to fade in from.
    draw->Group().Alpha = 0;
    AddImage(Full(world, "Background", root), kBackdrop, "");
    Object* safe = SafeArea(world, root);
    Text* title = nullptr;
    // Has to run before the pictures are built, as it creates the title they all share.
    BuildTopBar(world, *draw, safe, &title);
    draw->TextPrefab = [](World& w, Object* parent) { return FloatingText(w, parent); };

    Object* paper = BuildPaper(world, safe);
    for (const PictureData& data : pictures) {
        RectTransform* holder = Rect(world, "Picture" + std::to_string(data.IdPicture), paper,
                                     kCentre, {kArtSide, kArtSide});
        PictureDraw* picture = PictureView::Build(world, Own(holder), data, kArtSide, {}, true);
        // All pictures write to the same label, so only the shown one should set its name.
        picture->TextName = title;
        Own(holder)->SetActive(false);
        // The order of `pictures` becomes the index that DrawController::Show takes, so reordering
        // them changes which picture an index opens.
        draw->ListPicture.push_back(picture);
    }
    BuildPercentTag(world, *draw, paper);
    draw->Pen = BuildPen(world, paper);
    // Until Show attaches the pen to a picture's art it belongs to the paper, and parking keeps it
    // out of sight.
    draw->Pen->Park();
    draw->ParticleDraw = CanvasBurst::Make(world, "ParticleDraw", paper, 1.f,
                                           {kGold, Color::White()}, 14, 0.8f, 700, 22);
    BuildProgress(world, *draw, safe);
    BuildDrawKey(world, *draw, safe);
    BuildComplete(world, *draw, root);
    draw->Che = Blocker(world, root);
    // Switched off last, once everything is wired; DrawController::Show switches it on again.
    root->SetActive(false);
    return draw;
}

}  // namespace hexolo::DrawScreen
