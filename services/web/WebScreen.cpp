/*
 * Builds the widgets of the web page popup and wires them to a WebviewCreate component. The
 * component sits on the popup's outer object, so switching its owner on or off shows or hides
 * everything built here. Labels and buttons are handed over as pointers that the component later
 * fills or enables, and button clicks call back into it.
 */
#include "services/web/WebScreen.h"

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
#include "services/web/WebView.h"
#include "services/web/WebviewCreate.h"

namespace hexolo::WebScreen {

namespace W = Widgets;
using namespace Look;

namespace {

// Text from outside (addresses, error messages) is shown as it is, never read as markup.
Text* PlainLabel(World& world, Object* box, const char* name, float size, Vec2 at, Vec2 boxSize,
                 TextAnchor alignment) {
    // Starts empty; WebviewCreate writes the address and the status lines in later.
    Text* text = W::AddText(W::Rect(world, name, box, kCentre, boxSize, at), "", size);
    text->RichText = false;
    text->Alignment = alignment;
    return text;
}

}  // namespace

WebviewCreate* Build(World& world, Object* canvas, std::unique_ptr<WebViewFactory> factory,
                     LocalPages pages) {
    const W::PopupParts popup = W::Popup(world, "WebView", canvas, {960, 1400}, "WEB PAGE");
    popup.Group->Alpha = 1;  // the view appears at once, without a fade
    Object* layer = W::Own(popup.Group);
    Object* box = popup.Box;
    auto* web = layer->AddComponent<WebviewCreate>(std::move(factory), std::move(pages));
    // The two rectangles give the page's margins: the component compares the box's size with the
    // whole layer's and scales the result to screen pixels.
    web->ViewFull = layer->GetComponent<RectTransform>();
    web->ViewTP = box->GetComponent<RectTransform>();

    web->TextUrl = PlainLabel(world, box, "TextUrl", kCaptionSize, {0, 470}, {860, 100},
                              TextAnchor::MiddleCenter);
    web->TextUrl->Tint = kGold;
    Text* outside =
        W::Label(world, box, "The page opened in your browser.", kBodySize, {0, 350}, {860, 80});
    // The object is kept rather than the text, because the component switches the whole line on
    // only for a view that opens outside the app.
    web->Outside = &outside->Owner();
    RectTransform* log = W::Rect(world, "Status", box, kCentre, {860, 700}, {0, -40});
    W::AddImage(log, kBar);
    // The text is 40 units narrower and lower than its 860 by 700 panel, which leaves a 20 unit
    // border all round.
    web->TextStatus = PlainLabel(world, W::Own(log), "TextStatus", kCaptionSize * 0.8f, {0, 0},
                                 {820, 660}, TextAnchor::UpperLeft);

    // Shared height of the four buttons, whose widths of 180, 180, 110 and 260 around their
    // centres leave gaps between them.
    const float y = -560;
    // Back and forward: the play sign turned each way.
    web->bntBack = W::AddButton(world, "ButtonBack", box, kCentre, {180, 110}, {-330, y}, "",
                                kButton, [web] { web->OnClickBack(); });
    W::AddIcon(world, W::Own(web->bntBack), "play", 70)->Owner().SetLocalEulerAngles({0, 0, 180});
    // Back and forward are enabled or greyed every frame while a view exists, from what its
    // history allows. The handlers hold `web` as a bare pointer, so the component must live as
    // long as the buttons can be clicked.
    web->bntForwad = W::AddButton(world, "ButtonForward", box, kCentre, {180, 110}, {-120, y}, "",
                                  kButton, [web] { web->OnClickForward(); });
    W::AddIcon(world, W::Own(web->bntForwad), "play", 70);
    web->bntReload = W::RoundButton(world, "ButtonReload", box, kCentre, {110, 110}, {90, y},
                                    kButton, "refresh", 70, [web] { web->OnClickReload(); });
    web->bntClose = W::WideButton(world, "ButtonClose", box, {330, y}, {260, 110}, "CLOSE", kHeart,
                                  "close", [web] { web->OnClickClose(); });
    return web;
}

}  // namespace hexolo::WebScreen
