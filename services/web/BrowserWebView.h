#pragma once

#include <memory>
#include <string>

#include "services/web/WebView.h"

namespace hexolo {

class UrlOpener;

// The desktop's web view: the page opens in the system browser, which keeps its own history,
// so this view can never go back or forward; reload opens the page again. It reports the load
// as started and then loaded, or an error when the browser would not take the address. Scripts
// run in the browser, out of the game's reach.
class BrowserWebView : public WebView {
  public:
    BrowserWebView(UrlOpener& browser, WebViewHandlers handlers);

    void SetMargins(const WebViewMargins& margins) override { margins_ = margins; }
    void SetTextZoom(int percent) override { textZoom_ = percent; }
    void SetVisible(bool visible) override { visible_ = visible; }
    void Load(const std::string& url) override;
    void EvaluateScript(const std::string& /*script*/) override {}
    bool CanGoBack() const override { return false; }
    bool CanGoForward() const override { return false; }
    void GoBack() override {}
    void GoForward() override {}
    void Reload() override;
    bool OpensOutsideApp() const override { return true; }

    const WebViewMargins& Margins() const { return margins_; }
    int TextZoom() const { return textZoom_; }
    bool Visible() const { return visible_; }
    const std::string& Address() const { return address_; }

  private:
    UrlOpener& browser_;
    WebViewHandlers handlers_;
    WebViewMargins margins_;
    int textZoom_ = 100;
    bool visible_ = false;
    std::string address_;
};

class BrowserWebViewFactory : public WebViewFactory {
  public:
    explicit BrowserWebViewFactory(UrlOpener& browser) : browser_(browser) {}
    std::unique_ptr<WebView> Create(const WebViewOptions& options,
                                    WebViewHandlers handlers) override;

  private:
    UrlOpener& browser_;
};

}  // namespace hexolo
