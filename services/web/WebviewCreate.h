#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "services/web/LocalPages.h"
#include "services/web/WebView.h"

namespace hexolo {

class Button;
class RectTransform;
class Text;

// The in-app web page view. Callers set Url and activate the component (Open does both); each
// activation makes a new web view object over the ViewTP area and loads Url: a web address
// ("http…") fully encoded, otherwise one of the game's own pages, copied with its picture and
// script into the cache folder and loaded from there. What the view reports is logged and
// collected in `status` (its newest MaxStatusLength characters). Close ends the view object.
class WebviewCreate : public Component {
  public:
    static WebviewCreate* Instance;

    static constexpr size_t MaxStatusLength = 2000;
    static constexpr size_t MaxMessageLength = 300;
    static constexpr const char* CollectionPath = "/Hexolo/collection";
    // Asks the page for the browser's user agent through the view's script bridge.
    static constexpr const char* UserAgentScript =
        "window.hexolo && window.hexolo.postMessage('ua=' + navigator.userAgent);";

    std::string Url;
    std::string status;
    // Build setting: where the collection's information pages live; empty: the game's own pages.
    std::string InfoPageBase;

    // Scene values; each may be null.
    Button* bntBack = nullptr;
    Button* bntForwad = nullptr;
    Button* bntReload = nullptr;
    Button* bntClose = nullptr;
    RectTransform* ViewFull = nullptr;  // the full-screen reference
    RectTransform* ViewTP = nullptr;    // the area the page covers
    Text* TextStatus = nullptr;
    Text* TextUrl = nullptr;
    Object* Outside = nullptr;  // shown when the page opens outside the game

    WebviewCreate(std::unique_ptr<WebViewFactory> factory, LocalPages pages);
    ~WebviewCreate() override;

    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;

    // Shows `url` (a showing under way starts again).
    void Open(std::string url);
    // The information page of a collection picture (0-based id).
    void ShowPicturePage(int32_t pictureId);
    static std::string PicturePageUrl(std::string_view base, int32_t pictureId);

    void OnClickBack();
    void OnClickForward();
    void OnClickReload();
    void OnClickClose();

    WebView* View() const { return view_.get(); }
    const LocalPages& Pages() const { return pages_; }
    // Pixels around the view: half the screen less half the area, scaled from the reference
    // rectangle to the screen; none when the reference has no size.
    static WebViewMargins ComputeMargins(int screenWidth, int screenHeight, Vec2 full, Vec2 area);

  private:
    void CreateView();
    void LoadUrl();
    void MarkLeaving();
    void AppendStatus(std::string_view prefix, const std::string& message);
    WebViewHandlers Handlers();

    std::unique_ptr<WebViewFactory> factory_;
    LocalPages pages_;
    std::unique_ptr<WebView> view_;
};

}  // namespace hexolo
