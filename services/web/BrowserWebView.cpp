#include "services/web/BrowserWebView.h"

#include <utility>

#include "engine/platform/UrlOpener.h"

namespace hexolo {

// Passes each load to the system browser and reports its outcome through the handlers before Load
// returns; the factory hands its own browser reference to every view, so that opener must outlive
// them.
BrowserWebView::BrowserWebView(UrlOpener& browser, WebViewHandlers handlers)
    : browser_(browser), handlers_(std::move(handlers)) {}

void BrowserWebView::Load(const std::string& url) {
    // Kept even when the browser refuses, so Reload can try the same address again.
    address_ = url;
    if (handlers_.OnStarted) handlers_.OnStarted(url);
    if (browser_.Open(url)) {
        if (handlers_.OnLoaded) handlers_.OnLoaded(url);
    } else if (handlers_.OnError) {
        handlers_.OnError("the browser did not open " + url);
    }
}

void BrowserWebView::Reload() {
    if (!address_.empty()) Load(address_);
}

std::unique_ptr<WebView> BrowserWebViewFactory::Create(const WebViewOptions& /*options*/,
                                                       WebViewHandlers handlers) {
    return std::make_unique<BrowserWebView>(browser_, std::move(handlers));
}

}  // namespace hexolo
