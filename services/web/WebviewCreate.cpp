/*
 * Shows one web or local page at a time and keeps a short log of what the view reports. Open
 * stores the address and switches the owner on; OnEnable then creates a fresh view and loads the
 * address into it. Each frame Update polls the view, whose reports arrive through the handlers and
 * end up in AppendStatus. Closing or disabling destroys the view, so the other methods test view_
 * before using it.
 */
#include "services/web/WebviewCreate.h"

#include <cmath>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/ads/PluginController.h"
#include "services/web/PageAddress.h"

namespace hexolo {

WebviewCreate* WebviewCreate::Instance = nullptr;

namespace {

// The free pixels on one side of a centred area. A screen of 1440, a full size of 1080 and an area
// of 960 give 720 - 640 = 80. An area larger than the full size gives 0.
int Margin(int screen, float area, float full) {
    const double margin = screen / 2.0 - area * 0.5 * screen / full;
    if (!std::isfinite(margin) || margin <= 0) return 0;
    return static_cast<int>(margin);  // cut toward zero
}

}  // namespace

WebviewCreate::WebviewCreate(std::unique_ptr<WebViewFactory> factory, LocalPages pages)
    : factory_(std::move(factory)), pages_(std::move(pages)) {
    // The first component made stays the shared one; a later one leaves it alone, and the
    // destructor clears only its own entry.
    if (Instance == nullptr) Instance = this;
}

WebviewCreate::~WebviewCreate() {
    if (Instance == this) Instance = nullptr;
}

WebViewMargins WebviewCreate::ComputeMargins(int screenWidth, int screenHeight, Vec2 full,
                                             Vec2 area) {
    // A reference without a size would divide by zero: the page then covers the screen.
    if (!(full.x > 0) || !(full.y > 0)) return {};
    const int left = Margin(screenWidth, area.x, full.x);
    const int top = Margin(screenHeight, area.y, full.y);
    // The area is taken as centred, so left also serves for right and top for bottom.
    return {left, top, left, top};
}

std::string WebviewCreate::PicturePageUrl(std::string_view base, int32_t pictureId) {
    // The page number is one above the id: id 0 opens "1.html".
    return std::string(base) + CollectionPath + std::to_string(pictureId + 1) + ".html";
}

void WebviewCreate::Open(std::string url) {
    // Set before the owner is switched on, because OnEnable loads whatever Url holds then.
    Url = std::move(url);
    Object& owner = Owner();
    if (owner.ActiveSelf()) owner.SetActive(false);  // a new showing: a new view object
    owner.SetActive(true);
}

void WebviewCreate::ShowPicturePage(int32_t pictureId) {
    Open(PicturePageUrl(InfoPageBase, pictureId));
}

void WebviewCreate::OnEnable() {
    CreateView();
    LoadUrl();
}

void WebviewCreate::OnDisable() {
    view_.reset();
}

WebViewHandlers WebviewCreate::Handlers() {
    // The returned handler keeps `prefix` as a bare pointer, so it must be given string literals.
    const auto line = [this](const char* prefix) {
        return [this, prefix](const std::string& message) { AppendStatus(prefix, message); };
    };
    WebViewHandlers handlers;
    handlers.OnMessage = line("cb: ");
    handlers.OnError = line("err: ");
    handlers.OnHttpError = line("http err: ");
    handlers.OnLoaded = [this](const std::string& message) {
        AppendStatus("ld: ", message);
        // view_ is still null while the factory runs, so a load reported from inside Create only
        // reaches the log.
        if (view_ != nullptr) view_->EvaluateScript(UserAgentScript);
    };
    handlers.OnStarted = line("started: ");
    handlers.OnHooked = line("hooked: ");
    handlers.OnCookies = line("cookies: ");
    return handlers;
}

void WebviewCreate::CreateView() {
    // The old view goes before the new one is made, so this component never holds two.
    view_.reset();
    if (factory_ == nullptr) return;
    WebViewOptions options;  // opaque, zoom, the view's user agent, square, default dark mode
    // The view belongs to this component, which calls it only from the frame loop.
    view_ = factory_->Create(options, Handlers());
    if (view_ == nullptr) return;
    const Vec2 full = ViewFull != nullptr ? ViewFull->Size() : Vec2{};
    const Vec2 area = ViewTP != nullptr ? ViewTP->Size() : Vec2{};
    const World& world = GetWorld();
    view_->SetMargins(ComputeMargins(world.ScreenWidth(), world.ScreenHeight(), full, area));
    view_->SetTextZoom(100);
    view_->SetVisible(true);
    if (Outside != nullptr) Outside->SetActive(view_->OpensOutsideApp());
}

void WebviewCreate::LoadUrl() {
    // Shows the address as it was given, before any encoding or copying, and even when there is no
    // view.
    if (TextUrl != nullptr) TextUrl->SetText(Url);
    if (view_ == nullptr) return;
    if (Url.empty()) {
        AppendStatus("err: ", "no address to show");
        return;
    }
    std::string address;
    if (PageAddress::IsWebAddress(Url)) {
        address = PageAddress::EncodeUrl(Url);
    } else {
        const LocalPages::Copy copy = pages_.CopyToCache(Url);
        if (!copy.Page) {
            AppendStatus("err: ", copy.Error);
            return;
        }
        // FileUrl has already escaped the path, so it does not go through EncodeUrl.
        address = PageAddress::FileUrl(*copy.Page);
    }
    // Comes before Load because the desktop view opens the browser inside that call.
    MarkLeaving();
    view_->Load(address);
}

// Needs view_ to be set; both callers test it first.
void WebviewCreate::MarkLeaving() {
    // Reading the page takes the player out of the game: their return is no break.
    if (view_->OpensOutsideApp() && PluginController::Instance != nullptr)
        PluginController::Instance->IsRateApp = true;
}

void WebviewCreate::AppendStatus(std::string_view prefix, const std::string& message) {
    // The limit applies before the dots are added, so a cut message is three characters longer
    // than it.
    std::string text =
        message.size() > MaxMessageLength ? message.substr(0, MaxMessageLength) + "..." : message;
    Log::Info("web: " + std::string(prefix) + text);
    status.append(prefix).append(text).append("\n");
    // The oldest whole lines go first.
    while (status.size() > MaxStatusLength) {
        // Each pass drops one line. With a limit of 10, "one", "two" and "three" take 14
        // characters with their line ends; dropping "one" leaves exactly 10, and the loop stops.
        const size_t lineEnd = status.find('\n');
        status.erase(0,
                     lineEnd == std::string::npos ? status.size() - MaxStatusLength : lineEnd + 1);
    }
    if (TextStatus != nullptr) TextStatus->SetText(status);
}

void WebviewCreate::Update(float /*dt*/) {
    if (view_ == nullptr) return;
    // Polled first so the buttons reflect this frame's reports. Handlers run in here and must not
    // destroy view_, which is used again below.
    view_->Poll();
    if (bntBack != nullptr) bntBack->Interactable = view_->CanGoBack();
    if (bntForwad != nullptr) bntForwad->Interactable = view_->CanGoForward();
}

void WebviewCreate::OnClickBack() {
    // Asked again at the click, since the button's state dates from the last Update.
    if (view_ != nullptr && view_->CanGoBack()) view_->GoBack();
}

void WebviewCreate::OnClickForward() {
    if (view_ != nullptr && view_->CanGoForward()) view_->GoForward();
}

void WebviewCreate::OnClickReload() {
    if (view_ == nullptr) return;
    MarkLeaving();
    view_->Reload();
}

void WebviewCreate::OnClickClose() {
    // The view goes first, so the reset in OnDisable finds nothing left to do.
    view_.reset();
    Owner().SetActive(false);
}

}  // namespace hexolo
