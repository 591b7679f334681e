#pragma once

#include <functional>
#include <memory>
#include <string>

namespace hexolo {

enum class WebDarkMode { Default, Light, Dark };

struct WebViewOptions {
    bool Transparent = false;
    bool Zoom = true;
    std::string UserAgent;  // empty: the view's own
    bool RoundedCorners = false;
    WebDarkMode DarkMode = WebDarkMode::Default;
};

// What the view reports, each with its message: a message from the page's script, a load
// error, an HTTP error, page loaded, load started, an address hooked, cookies. Called on the
// frame loop.
struct WebViewHandlers {
    std::function<void(const std::string&)> OnMessage;
    std::function<void(const std::string&)> OnError;
    std::function<void(const std::string&)> OnHttpError;
    std::function<void(const std::string&)> OnLoaded;
    std::function<void(const std::string&)> OnStarted;
    std::function<void(const std::string&)> OnHooked;
    std::function<void(const std::string&)> OnCookies;
};

// Pixels kept free around the view, from the screen's edges.
struct WebViewMargins {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    bool operator==(const WebViewMargins&) const = default;
};

// One web view object: a page over part of the screen, with its own history. An Android build
// uses the platform's web view; the desktop's hands the page to the browser (BrowserWebView).
class WebView {
  public:
    virtual ~WebView() = default;

    virtual void SetMargins(const WebViewMargins& margins) = 0;
    virtual void SetTextZoom(int percent) = 0;
    virtual void SetVisible(bool visible) = 0;
    // An address, already encoded.
    virtual void Load(const std::string& url) = 0;
    virtual void EvaluateScript(const std::string& script) = 0;
    virtual bool CanGoBack() const = 0;
    virtual bool CanGoForward() const = 0;
    virtual void GoBack() = 0;
    virtual void GoForward() = 0;
    virtual void Reload() = 0;
    // Once per frame: delivers what the view reported meanwhile.
    virtual void Poll() {}
    // Whether the page shows outside the app (the player leaves it to read the page).
    virtual bool OpensOutsideApp() const { return false; }
};

class WebViewFactory {
  public:
    virtual ~WebViewFactory() = default;
    virtual std::unique_ptr<WebView> Create(const WebViewOptions& options,
                                            WebViewHandlers handlers) = 0;
};

}  // namespace hexolo
