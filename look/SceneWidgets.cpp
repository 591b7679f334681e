/*
 * Builds in-level widgets by putting components on RectTransform objects. Rect and Full create the
 * object, AddImage and AddText add one component to it, and Layer, AddButton and AddIcon combine
 * those steps. Each builder returns a raw pointer to the component it made, so the caller can go
 * on adjusting it.
 */
#include "look/SceneWidgets.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hexolo::SceneWidgets {

RectTransform* Rect(World& world, std::string name, Object* parent, Vec2 anchor, Vec2 size,
                    Vec2 at) {
    RectTransform* rect = RectTransform::Create(world, std::move(name), parent);
    // Both anchors share one point, so SizeDelta alone gives the rectangle its size.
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
    // Text lies over its button and must not take the press meant for it.
    label->RaycastTarget = false;
    return label;
}

CanvasGroup* Layer(World& world, std::string name, Object* parent) {
    RectTransform* rect = Full(world, std::move(name), parent);
    auto* group = rect->Owner().AddComponent<CanvasGroup>();
    group->Alpha = 0;
    // To show the layer, a caller has to activate the object and also raise the group's alpha from
    // 0.
    rect->Owner().SetActive(false);
    return group;
}

Button* AddButton(World& world, std::string name, Object* parent, Vec2 anchor, Vec2 size, Vec2 at,
                  std::string caption, Color tint, std::function<void()> onClick) {
    RectTransform* rect = Rect(world, std::move(name), parent, anchor, size, at);
    AddImage(rect, tint, "rounded");
    auto* button = rect->Owner().AddComponent<Button>();
    button->OnClick.AddListener(std::move(onClick));
    if (!caption.empty()) {
        RectTransform* label = Full(world, "Caption", &rect->Owner());
        // Text height follows the button: one 100 units high gets a caption of size 40.
        AddText(label, std::move(caption), size.y * 0.4f);
    }
    return button;
}

Image* AddIcon(World& world, Object* parent, std::string sprite, float size, Color tint) {
    RectTransform* rect = Rect(world, "Icon", parent, {0.5f, 0.5f}, {size, size}, {0, 0});
    Image* image = AddImage(rect, tint, std::move(sprite));
    image->RaycastTarget = false;  // presses go to the button under it
    return image;
}

}  // namespace hexolo::SceneWidgets
