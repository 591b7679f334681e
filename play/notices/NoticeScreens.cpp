#include "play/notices/NoticeScreens.h"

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
#include "play/GameController.h"
#include "play/notices/NotificationNewBooster.h"
#include "play/notices/NotificationNewTile.h"
#include "play/notices/NotificationTarget.h"
#include "play/notices/PopupReplay.h"

namespace hexolo::NoticeScreens {

namespace W = Widgets;
using namespace Look;

namespace {

// A notice's layer: canvas group, a panel centred in the safe area (`box`, where the notice's
// other widgets go too), title and body labels.
template <class T>
T* NoticeLayer(World& world, std::string name, Object* canvas, Text** title, Text** body,
               Object** box) {
    CanvasGroup* group = W::Layer(world, name, canvas);
    T* notice = group->Owner().template AddComponent<T>();
    notice->Group = group;
    *box = W::SafeArea(world, &group->Owner());
    RectTransform* panel = W::Rect(world, "Panel", *box, kCentre, {860, 560});
    W::AddImage(panel, kPanel);
    *title = W::AddText(W::Rect(world, "Title", &panel->Owner(), kTop, {760, 100}, {0, -90}), "",
                        kTitleSize, kGold);
    *body = W::AddText(W::Rect(world, "Body", &panel->Owner(), kCentre, {760, 220}, {0, 0}), "",
                       kBodySize);
    return notice;
}

// A round badge over the top edge of a notice's panel; its face, where the icon goes.
Object* NoticeBadge(World& world, Object* box) {
    RectTransform* badge = W::Rect(world, "Badge", box, kCentre, {190, 190}, {0, 345});
    W::AddImage(badge, kGold, "circle")->RaycastTarget = false;
    RectTransform* face = W::Rect(world, "Face", W::Own(badge), kCentre, {164, 164});
    W::AddImage(face, kButton, "circle")->RaycastTarget = false;
    return W::Own(face);
}

Button* ContinueButton(World& world, Object* box, std::function<void()> onClick) {
    return W::WideButton(world, "ButtonContinue", box, {0, -200}, {460, 120}, "CONTINUE", kButton,
                         "play", std::move(onClick));
}

void BuildGoal(World& world, GameController& game, Object* canvas) {
    Text* title = nullptr;
    Text* body = nullptr;
    Object* box = nullptr;
    auto* target =
        NoticeLayer<NotificationTarget>(world, "NotifyTarget", canvas, &title, &body, &box);
    // The notice's text asks for <size=40> on the level caption: the rest must be smaller, or
    // the caption would not stand out.
    body->FontSize = kCaptionSize;
    target->TextTarget = body;
    W::Icon(world, box, "star", 110, {0, 190}, kGold);
    game.NotifyTarget = target;
}

void BuildNewBooster(World& world, GameController& game, Object* canvas) {
    Text* title = nullptr;
    Text* body = nullptr;
    Object* box = nullptr;
    auto* booster =
        NoticeLayer<NotificationNewBooster>(world, "NotifyNewBooster", canvas, &title, &body, &box);
    booster->TextTitle = title;
    booster->TextDescription = body;
    booster->TextLevel = W::AddText(W::Rect(world, "TextLevel", box, kCentre, {600, 80}, {0, 495}),
                                    "", kHeadingSize);
    // The booster's own icon on a round badge over the panel's top edge.
    booster->ImageIcon = W::AddIcon(world, NoticeBadge(world, box), "icon_hammer", 110);
    booster->SpritesIcon = {"icon_hammer", "icon_swap", "icon_refresh"};
    ContinueButton(world, box, [booster] { booster->OnButtonContinue(); });
    booster->Che = W::Blocker(world, canvas, "CheBooster");
    game.NotifyNewBooster = booster;
}

void BuildNewTile(World& world, GameController& game, Object* canvas) {
    Text* title = nullptr;
    Text* body = nullptr;
    Object* box = nullptr;
    auto* tile =
        NoticeLayer<NotificationNewTile>(world, "NotifyNewTile", canvas, &title, &body, &box);
    tile->TextTitle = title;
    tile->TextDescription = body;
    // Wood and ice, as hexagons in their cover colours, on a badge as the new booster's is.
    Object* face = NoticeBadge(world, box);
    const std::pair<const char*, Color> icons[] = {{"IconWood", kWood}, {"IconIce", kIce}};
    for (const auto& [icon, colour] : icons) {
        RectTransform* rect = W::Rect(world, icon, face, kCentre, {120, 120}, {0, 0});
        W::AddImage(rect, colour, "hex");
        tile->ObjectIcons.push_back(&rect->Owner());
    }
    ContinueButton(world, box, [tile] { tile->OnButtonContinue(); });
    tile->Che = W::Blocker(world, canvas, "CheTile");
    game.NotifyNewTile = tile;
}

void BuildReplay(World& world, GameController& game, Object* canvas) {
    Text* title = nullptr;
    Text* body = nullptr;
    Object* box = nullptr;
    auto* replay = NoticeLayer<PopupReplay>(world, "PopupReplay", canvas, &title, &body, &box);
    title->SetText("REPLAY?");
    body->SetText("Start this level again?\nIt costs a life.");
    Button* again = W::WideButton(world, "ButtonReplay", box, {0, -200}, {460, 120}, "REPLAY",
                                  kButton, "refresh", [replay] { replay->OnButtonReplay(); });
    replay->ButtonReplay = again->Owner().GetComponent<Image>();
    replay->ButtonActive = "rounded";
    replay->ButtonUnactive = "panel_outline";  // no life to spend: the button shows empty
    W::CloseButton(world, box, kLocked, [replay] { replay->OnButtonClose(); }, kCentre, {380, 250});
    game.PopupReplay = replay;
}

}  // namespace

void Build(World& world, GameController& game, Object* canvas) {
    BuildGoal(world, game, canvas);
    BuildNewBooster(world, game, canvas);
    BuildNewTile(world, game, canvas);
    BuildReplay(world, game, canvas);
}

}  // namespace hexolo::NoticeScreens
