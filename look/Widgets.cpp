/*
 * Builds the widgets that screens are made of, from plain rectangles up to whole popups. New
 * objects come from Rect or Full, AddImage and AddText give them a look, and the larger builders
 * call the smaller ones and then adjust the result. Layers, badges and blockers are left inactive,
 * so a screen can build them early and activate them when needed. Order matters in several
 * builders, because children made earlier are drawn behind later ones.
 */
#include "look/Widgets.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/Text.h"
#include "look/FlashButton.h"
#include "look/MyButton.h"
#include "look/NoticeIcon.h"
#include "look/Palette.h"

namespace hexolo::Widgets {

RectTransform* Rect(World& world, std::string name, Object* parent, Vec2 anchor, Vec2 size,
                    Vec2 at) {
    RectTransform* rect = RectTransform::Create(world, std::move(name), parent);
    // One shared anchor point means the size comes from SizeDelta and the offset is measured from
    // that point.
    rect->SetAnchors(anchor, anchor);
    rect->SizeDelta = size;
    rect->SetAnchoredPosition(at);
    return rect;
}

RectTransform* Full(World& world, std::string name, Object* parent) {
    RectTransform* rect = RectTransform::Create(world, std::move(name), parent);
    rect->Stretch();
    return rect;
}

Image* AddImage(RectTransform* rect, Color tint, std::string sprite) {
    return rect->Owner().AddComponent<Image>(tint, std::move(sprite));
}

Text* AddText(RectTransform* rect, std::string text, float fontSize, Color tint) {
    Text* label = rect->Owner().AddComponent<Text>(std::move(text), fontSize);
    label->Tint = tint;
    // Labels let presses through to the widget they lie on.
    label->RaycastTarget = false;
    return label;
}

CanvasGroup* Layer(World& world, std::string name, Object* parent) {
    RectTransform* rect = Full(world, std::move(name), parent);
    auto* group = rect->Owner().AddComponent<CanvasGroup>();
    // Alpha 0 lets a fade start from nothing once the object is activated.
    group->Alpha = 0;
    rect->Owner().SetActive(false);
    return group;
}

Panel* FadePanel(CanvasGroup* layer, float time) {
    // The Panel goes on the layer's own object, beside the CanvasGroup it is to fade.
    auto* panel = Own(layer)->AddComponent<Panel>();
    panel->TimeShowPopup = time;
    return panel;
}

Image* Dim(World& world, Object* parent, float alpha) {
    // The empty sprite name replaces the "rounded" default, which would suit a button rather than
    // a full-screen layer.
    return AddImage(Full(world, "Dim", parent), Color::Black().WithAlpha(alpha), "");
}

PopupParts Popup(World& world, std::string name, Object* canvas, Vec2 size, std::string title) {
    PopupParts parts;
    parts.Group = Layer(world, std::move(name), canvas);
    Object* root = Own(parts.Group);
    // Made before the safe area so that it is drawn behind the panel, and parented to the root so
    // that it reaches the screen edges.
    Dim(world, root, Look::kDimAlpha);
    RectTransform* panel = Rect(world, "Panel", SafeArea(world, root), Look::kCentre, size);
    AddImage(panel, Look::kPanel);
    parts.Box = Own(panel);
    // The title box is 760 wide whatever the panel's size, and hangs 90 units below the panel's
    // top edge.
    parts.Title = AddText(Rect(world, "Title", parts.Box, Look::kTop, {760, 100}, {0, -90}),
                          std::move(title), Look::kTitleSize, Look::kGold);
    return parts;
}

Button* AddButton(World& world, std::string name, Object* parent, Vec2 anchor, Vec2 size, Vec2 at,
                  std::string caption, Color tint, std::function<void()> onClick) {
    RectTransform* rect = Rect(world, std::move(name), parent, anchor, size, at);
    AddImage(rect, tint, "rounded");
    auto* button = rect->Owner().AddComponent<Button>();
    button->OnClick.AddListener(std::move(onClick));
    // RoundButton, CloseButton and WideButton pass an empty caption to get a bare button, and then
    // add their own content.
    if (!caption.empty()) {
        RectTransform* label = Full(world, "Caption", &rect->Owner());
        AddText(label, std::move(caption), size.y * 0.4f);
    }
    return button;
}

Button* RoundButton(World& world, std::string name, Object* parent, Vec2 anchor, Vec2 size, Vec2 at,
                    Color tint, std::string icon, float iconSize, std::function<void()> onClick) {
    Button* button =
        AddButton(world, std::move(name), parent, anchor, size, at, "", tint, std::move(onClick));
    // AddButton has already put an Image on this object, so the lookup finds one and just its
    // sprite needs changing.
    button->Owner().GetComponent<Image>()->Sprite = "circle";
    AddIcon(world, Own(button), std::move(icon), iconSize);
    return button;
}

Button* CloseButton(World& world, Object* panel, Color tint, std::function<void()> onClick,
                    Vec2 anchor, Vec2 at) {
    Button* close =
        AddButton(world, "ButtonClose", panel, anchor, {90, 90}, at, "", tint, std::move(onClick));
    // A 60 unit cross centred in the 90 unit square leaves 15 units free on each side.
    AddIcon(world, Own(close), "close", 60);
    return close;
}

Image* AddIcon(World& world, Object* parent, std::string sprite, float size, Color tint) {
    RectTransform* rect = Rect(world, "Icon", parent, {0.5f, 0.5f}, {size, size}, {0, 0});
    Image* image = AddImage(rect, tint, std::move(sprite));
    image->RaycastTarget = false;  // presses go to the button under it
    return image;
}

Image* Icon(World& world, Object* parent, std::string sprite, float size, Vec2 at, Color tint) {
    Image* icon = AddIcon(world, parent, std::move(sprite), size, tint);
    // AddIcon centres the icon; moving it afterwards keeps its anchor at the parent's centre, so
    // `at` counts from there.
    icon->Rect()->SetAnchoredPosition(at);
    return icon;
}

Text* Label(World& world, Object* parent, std::string text, float size, Vec2 at, Vec2 box,
            Color tint, bool bold) {
    Text* label =
        AddText(Rect(world, "Label", parent, Look::kCentre, box, at), std::move(text), size, tint);
    label->Bold = bold;
    return label;
}

Button* WideButton(World& world, std::string name, Object* parent, Vec2 at, Vec2 size,
                   std::string caption, Color tint, std::string icon,
                   std::function<void()> onClick) {
    Button* button = AddButton(world, std::move(name), parent, Look::kCentre, size, at, "", tint,
                               std::move(onClick));
    // Icon and caption share this child, so moving it alone sinks both while the button's
    // background stays put.
    RectTransform* face = Full(world, "Face", Own(button));
    const float iconSize = size.y * 0.55f;
    // With an icon, the caption moves right to make room. A button 100 high gets an icon of 55 and
    // a shift of 33; without an icon the caption stays centred.
    const float shift = icon.empty() ? 0 : iconSize * 0.6f;
    // Runs before Label, which moves the caption away while its length is still needed here. Half
    // the text width is estimated as 0.12 of the height per byte: at height 100, "Play" puts the
    // icon at -33 - 48 = -81.
    if (!icon.empty())
        Icon(world, Own(face), std::move(icon), iconSize,
             {-shift - static_cast<float>(caption.size()) * size.y * 0.12f, 0});
    Label(world, Own(face), std::move(caption), size.y * 0.42f, {shift, 0}, size, Color::White(),
          true);
    // MyButton looks for the Button on its own object, so it is added there and not on the face.
    auto* sink = Own(button)->AddComponent<MyButton>();
    sink->Text = Own(face);
    return button;
}

void AddGlint(World& world, Button* button, float width) {
    // The glint sweeps inside a mask the size of the button and waits outside it, where the mask
    // hides it, so between sweeps nothing of it shows.
    RectTransform* mask = Full(world, "GlintMask", Own(button));
    Own(mask)->AddComponent<RectMask>();
    // Fixed size of the glint; its width also enters the start and end positions below.
    constexpr Vec2 kSize{110, 170};
    RectTransform* glint = Rect(world, "Flash", Own(mask), Look::kCentre, kSize);
    AddImage(glint, Color::White().WithAlpha(0.45f), "glint")->RaycastTarget = false;
    auto* flash = Own(button)->AddComponent<FlashButton>();
    flash->Flash = Own(glint);
    // Half the button plus half the glint: for a width of 300 the centre starts at -205, so the
    // glint's right edge just touches the button's left edge at -150. `width` must therefore match
    // the button's real width.
    flash->StartPos = {-(width + kSize.x) / 2, 0, 0};
    flash->EndPos = {(width + kSize.x) / 2, 0, 0};
    flash->TimeEnd = 0.6f;
    flash->TimeWait = 2.5f;
    flash->wait = 1.f;
    // Rect placed the glint in the middle of the button, where it would show before its first
    // sweep.
    glint->Owner().SetLocalPosition(flash->StartPos);
}

NoticeIcon* Badge(World& world, Object* parent, Vec2 at) {
    RectTransform* badge = Rect(world, "Notice", parent, Look::kCentre, {54, 54}, at);
    AddImage(badge, Look::kBadge, "circle")->RaycastTarget = false;
    Label(world, Own(badge), "!", 38, {0, 2}, {54, 54}, Color::White(), true);
    // Switched off before NoticeIcon is added, so the component joins an object that is already
    // inactive.
    badge->Owner().SetActive(false);
    return Own(badge)->AddComponent<NoticeIcon>();
}

Object* Blocker(World& world, Object* parent, std::string name) {
    RectTransform* che = Full(world, std::move(name), parent);
    // The image is invisible but stays a raycast target, which is how it catches presses.
    AddImage(che, Color::Clear(), "");
    che->Owner().SetActive(false);
    return Own(che);
}

void FitSafeArea(Object* layer) {
    // A layer without a RectTransform is left as it is.
    if (auto* rect = layer->GetComponent<RectTransform>())
        layer->AddComponent<SafeAreaFitter>()->SafeAreaTransform = rect;
}

Object* SafeArea(World& world, Object* screen) {
    Object* safe = Own(Full(world, "Safe", screen));
    FitSafeArea(safe);
    return safe;
}

}  // namespace hexolo::Widgets
