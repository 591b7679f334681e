/*
 * Drives the page view component against a fake web view that records what it is told. Opening a
 * page makes a view through the factory, the view reports back through its handlers, and the
 * component gathers those reports in its status text. The recorded values live in a Views struct
 * owned by the fixture, so they can be read after a view is destroyed. A test that wants another
 * factory must set it before building the world. The last test uses the browser factory to check
 * how an outside page affects ad breaks.
 */
#include "services/web/WebviewCreate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "services/web/BrowserWebView.h"
#include "services/web/PageAddress.h"
#include "tests/engine/StoreTestSupport.h"
#include "tests/services/ads/AdFixture.h"

namespace hexolo::testing {
namespace {

// What the web view objects were told, kept after they are gone.
struct Views {
    // Made counts every view constructed and Alive those not yet destroyed, so Made 2 with Alive 1
    // means that the first view was replaced.
    int Made = 0;
    int Alive = 0;
    std::vector<std::string> Loaded;
    std::vector<std::string> Scripts;
    WebViewMargins Margins;
    int TextZoom = 0;
    bool Visible = false;
    bool History = false;  // whether the views can go back and forward
    int Back = 0;
    int Reloads = 0;
    // Tests call these directly to play the part of the browser. Each new view overwrites them.
    WebViewHandlers Handlers;  // of the newest view
};

// Writes straight into the shared Views through a reference, which must therefore outlive every
// view.
class RecordingView : public WebView {
  public:
    RecordingView(Views& v, WebViewHandlers handlers) : v_(v) {
        ++v_.Made;
        ++v_.Alive;
        v_.Handlers = std::move(handlers);
    }
    ~RecordingView() override { --v_.Alive; }
    void SetMargins(const WebViewMargins& m) override { v_.Margins = m; }
    void SetTextZoom(int percent) override { v_.TextZoom = percent; }
    void SetVisible(bool visible) override { v_.Visible = visible; }
    void Load(const std::string& url) override {
        v_.Loaded.push_back(url);
        // Both reports arrive before Load returns, so a test can check the status and scripts
        // right after Open, without stepping frames.
        v_.Handlers.OnStarted(url);
        v_.Handlers.OnLoaded(url);
    }
    void EvaluateScript(const std::string& script) override { v_.Scripts.push_back(script); }
    bool CanGoBack() const override { return v_.History; }
    bool CanGoForward() const override { return v_.History; }
    void GoBack() override { ++v_.Back; }
    void GoForward() override {}
    void Reload() override { ++v_.Reloads; }

  private:
    Views& v_;
};

class RecordingFactory : public WebViewFactory {
  public:
    explicit RecordingFactory(Views& v) : v_(v) {}
    std::unique_ptr<WebView> Create(const WebViewOptions& options,
                                    WebViewHandlers handlers) override {
        // These two expectations run for each view created, so every test using this factory also
        // checks the options.
        EXPECT_FALSE(options.Transparent);
        EXPECT_TRUE(options.Zoom);
        return std::make_unique<RecordingView>(v_, std::move(handlers));
    }

  private:
    Views& v_;
};

// The page view on a layer of its own beside the ad controller (whose return break a page
// opened outside the game must not bring).
class WebviewTest : public AdFixture {
  protected:
    void SetUp() override {
        AdFixture::SetUp();
        root = MakeTestDir();
        std::filesystem::create_directories(root / "pages" / "Hexolo");
        WriteBytes(root / "pages" / "Hexolo" / "collection3.html", "<p>three</p>");
        WriteBytes(root / "pages" / "Hexolo" / "collection3.js", "// three");
    }
    void AddControllers(Object*) override {
        Object* layer = world().CreateObject("WebView");
        layer->SetActive(false);  // as the scene builds it: hidden until a caller opens a page
        // The factory is moved out here. If a test left it null, the recording one is used.
        web = layer->AddComponent<WebviewCreate>(
            factory ? std::move(factory) : std::make_unique<RecordingFactory>(views),
            LocalPages(root / "pages", root / "cache"));
        full = layer->AddComponent<RectTransform>();
        // With the area below, these sizes give margins of (1080 - 960) / 2 = 60 at the sides and
        // (1920 - 1400) / 2 = 260 at top and bottom.
        full->SizeDelta = {1080, 1920};
        area = RectTransform::Create(world(), "Area", layer);
        area->SizeDelta = {960, 1400};
        web->ViewFull = full;
        web->ViewTP = area;
    }

    std::filesystem::path root;
    Views views;
    std::unique_ptr<WebViewFactory> factory;
    WebviewCreate* web = nullptr;
    RectTransform* full = nullptr;
    RectTransform* area = nullptr;
};

TEST_F(WebviewTest, EachShowingMakesANewViewAndCloseEndsIt) {
    Build();
    web->Open("http://127.0.0.1/a");
    EXPECT_EQ(views.Made, 1);
    EXPECT_TRUE(views.Visible);
    EXPECT_EQ(views.TextZoom, 100);
    web->Open("http://127.0.0.1/b");
    EXPECT_EQ(views.Made, 2);
    EXPECT_EQ(views.Alive, 1) << "the previous showing's view is gone";
    web->OnClickClose();
    EXPECT_EQ(views.Alive, 0);
    EXPECT_FALSE(web->Owner().ActiveSelf());
    // Closing leaves Url in place, so activating the layer is enough to make a third view and load
    // address b again.
    web->Owner().SetActive(true);  // activated by a caller that set Url itself
    EXPECT_EQ(views.Made, 3);
    EXPECT_EQ(views.Loaded.back(), "http://127.0.0.1/b");
}

TEST_F(WebviewTest, WebAddressesLoadFullyEncoded) {
    Build();
    web->Open("http://127.0.0.1/my page?q=\"x\"");
    EXPECT_EQ(views.Loaded, std::vector<std::string>{"http://127.0.0.1/my%20page?q=%22x%22"});
}

TEST_F(WebviewTest, LocalPagesLoadFromTheirCopyInTheCache) {
    Build();
    web->ShowPicturePage(2);
    EXPECT_EQ(web->Url, "/Hexolo/collection3.html");
    ASSERT_EQ(views.Loaded.size(), 1u);
    // The view gets the file address of the copy in the cache, not that of the original in the
    // pages folder.
    EXPECT_EQ(views.Loaded[0],
              PageAddress::FileUrl(root / "cache" / "Hexolo" / "collection3.html"));
    EXPECT_EQ(ReadBytes(root / "cache" / "Hexolo" / "collection3.js"), "// three");
}

TEST_F(WebviewTest, TheInformationPageBaseIsASetting) {
    EXPECT_EQ(WebviewCreate::PicturePageUrl("https://127.0.0.1/site", 0),
              "https://127.0.0.1/site/Hexolo/collection1.html");
    // An empty base leaves a path with a leading slash, which is not a web address and so is
    // served from the local pages. Index 29 gives page 30.
    EXPECT_EQ(WebviewCreate::PicturePageUrl("", 29), "/Hexolo/collection30.html");
}

TEST_F(WebviewTest, WhatTheViewReportsIsCollectedInStatus) {
    Build();
    web->Open("http://127.0.0.1/x");
    EXPECT_EQ(web->status, "started: http://127.0.0.1/x\nld: http://127.0.0.1/x\n");
    EXPECT_EQ(views.Scripts, std::vector<std::string>{WebviewCreate::UserAgentScript})
        << "on load the page is asked for the user agent";
    // From here the handlers are called by hand, one of each kind, to check the prefix and order
    // of their status lines.
    views.Handlers.OnMessage("ua=Test/1.0");
    views.Handlers.OnError("net::ERR");
    views.Handlers.OnHttpError("404");
    views.Handlers.OnHooked("hexolo://x");
    views.Handlers.OnCookies("a=b");
    EXPECT_NE(web->status.find("cb: ua=Test/1.0\nerr: net::ERR\nhttp err: 404\nhooked: hexolo://x\n"
                               "cookies: a=b\n"),
              std::string::npos)
        << web->status;

    web->Open("/Hexolo/../../etc/passwd");
    // The one load counted is the earlier web address.
    EXPECT_EQ(views.Loaded.size(), 1u) << "a page leaving its folder is not loaded";
    EXPECT_NE(web->status.find("err: refused: /Hexolo/../../etc/passwd"), std::string::npos);
}

TEST_F(WebviewTest, TheStatusTextIsBounded) {
    Build();
    web->Open("http://127.0.0.1/x");
    // Each error line is over 100,000 characters long, so 200 of them come to more than 20 million
    // and old text has to be dropped.
    const std::string huge(100000, 'e');
    for (int i = 0; i < 200; ++i) views.Handlers.OnError("error " + std::to_string(i) + huge);
    views.Handlers.OnError("last");
    EXPECT_LE(web->status.size(), WebviewCreate::MaxStatusLength);
    EXPECT_TRUE(web->status.ends_with("err: last\n"));
    // A text cut in the middle of a line would begin with the filler letters instead of the "err:
    // " prefix.
    EXPECT_TRUE(web->status.starts_with("err: error ")) << "whole lines are dropped";
}

TEST_F(WebviewTest, MarginsFollowTheAreaAndGuardAZeroReference) {
    struct Case {
        Vec2 full, area;
        WebViewMargins margins;
    };
    // The margins are in screen units, scaled from the full rectangle. In the third case the
    // screen is twice the size of 540x960, so the 270x480 area covers 540x960 and leaves (1080 -
    // 540) / 2 = 270 and (1920 - 960) / 2 = 480. A zero width or height gives no margins instead
    // of a division by zero, and an area larger than the full rectangle gives zero, not negative
    // margins.
    for (const Case& c :
         {Case{{1080, 1920}, {960, 1400}, {60, 260, 60, 260}},
          Case{{1080, 1920}, {1080, 1920}, {0, 0, 0, 0}},
          Case{{540, 960}, {270, 480}, {270, 480, 270, 480}},
          Case{{0, 1920}, {960, 1400}, {0, 0, 0, 0}}, Case{{1080, 0}, {960, 1400}, {0, 0, 0, 0}},
          Case{{1080, 1920}, {2000, 3000}, {0, 0, 0, 0}}}) {
        EXPECT_EQ(WebviewCreate::ComputeMargins(1080, 1920, c.full, c.area), c.margins)
            << c.full.x << "x" << c.full.y << " " << c.area.x << "x" << c.area.y;
    }
    Build();
    web->Open("http://127.0.0.1/x");
    EXPECT_EQ(views.Margins, (WebViewMargins{60, 260, 60, 260}));
}

TEST_F(WebviewTest, BackAndForwardOnlyWhenTheViewCan) {
    Build();
    Object* button = world().CreateObject("Back", &web->Owner());
    web->bntBack = button->AddComponent<Button>();
    web->Open("http://127.0.0.1/x");
    // The button's state is refreshed by a frame, so a step is needed after each change of
    // history.
    Step();
    EXPECT_FALSE(web->bntBack->Interactable);
    // Calling the handler directly goes past the disabled button, which shows that the handler
    // checks the history itself.
    web->OnClickBack();
    EXPECT_EQ(views.Back, 0);
    views.History = true;
    Step();
    EXPECT_TRUE(web->bntBack->Interactable);
    web->OnClickBack();
    web->OnClickReload();
    EXPECT_EQ(views.Back, 1);
    EXPECT_EQ(views.Reloads, 1);
}

TEST_F(WebviewTest, APageInTheBrowserBringsNoBreakOnReturn) {
    LogUrlOpener browser;
    // This has to come before BuildLoaded, because AddControllers takes the factory when the layer
    // is made.
    factory = std::make_unique<BrowserWebViewFactory>(browser);
    BuildLoaded();
    plugin->time_watchads = 1;
    StepSeconds(1.1f);
    // A break must already be due here; otherwise the missing overlay at the end would prove
    // nothing.
    ASSERT_TRUE(plugin->CanShowBreakAds);
    web->Open("http://127.0.0.1/x");
    EXPECT_NE(web->status.find("ld: http://127.0.0.1/x"), std::string::npos);
    // Pausing and resuming stands for the player leaving for the browser and coming back.
    world().Pause();
    world().Resume();
    Step();
    EXPECT_FALSE(overlay->IsOnShow());
}

}  // namespace
}  // namespace hexolo::testing
