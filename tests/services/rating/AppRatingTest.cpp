/*
 * Follows the rating prompt from showing through yes or no to the review flow, the store page and
 * the break ad on the player's return. AppRating talks to a ScriptedReview whose answers are
 * queued and delivered only at Poll, so tests must step frames between a request and its effect.
 * The script lives in the fixture, where a test sets the answers beforehand and reads the counters
 * afterwards. The last test leaves the prompt aside and checks the browser-based service directly
 * with a recording browser.
 */
#include "services/rating/AppRating.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/CanvasGroup.h"
#include "services/rating/BrowserReviewService.h"
#include "tests/services/ads/AdFixture.h"

namespace hexolo::testing {
namespace {

// A review flow that answers at the next Poll as the test says, and counts what it was asked.
class ScriptedReview : public ReviewService {
  public:
    struct Script {
        std::deque<bool> Prepares;  // each preparation's answer, in turn (then: available)
        bool Launches = true;
        bool Hold = false;  // answers wait while set
        int Asked = 0;
        int Launched = 0;
        int StorePages = 0;
    };
    explicit ScriptedReview(Script& s) : s_(s) {}

    void RequestReviewFlow(std::function<void(std::optional<ReviewInfo>)> done) override {
        ++s_.Asked;
        bool ok = true;
        if (!s_.Prepares.empty()) {
            // The answer is taken when the request is made, not when it is delivered, so a held or
            // abandoned preparation still uses up its entry.
            ok = s_.Prepares.front();
            s_.Prepares.pop_front();
        }
        answers_.push_back([done, ok] {
            done(ok ? std::optional<ReviewInfo>(ReviewInfo{"info"}) : std::nullopt);
        });
    }
    void LaunchReviewFlow(const ReviewInfo&, std::function<void(bool)> done) override {
        ++s_.Launched;
        answers_.push_back([done, ok = s_.Launches] { done(ok); });
    }
    void OpenStorePage() override { ++s_.StorePages; }
    void Poll() override {
        if (s_.Hold) return;
        // Callbacks may make new requests, which append to answers_, so the list is moved out
        // before the loop to keep the iteration valid. What they add waits for the next Poll. The
        // clear() gives the moved-from vector a known empty state.
        auto ready = std::move(answers_);
        answers_.clear();
        for (auto& answer : ready) answer();
    }

  private:
    // Refers to the fixture's script, so a test can change the answers while the controller owns
    // this service.
    Script& s_;
    std::vector<std::function<void()>> answers_;
};

// The prompt beside the ad controller, so that "yes" and the return from the store can be
// followed to the break ad they must not bring.
class AppRatingTest : public AdFixture {
  protected:
    // The prompt begins as it would be in the scene, transparent and inactive, so that Show has
    // both to undo.
    void AddControllers(Object* controllers) override {
        rating = controllers->AddComponent<AppRating>(std::make_unique<ScriptedReview>(script));
        Object* prompt = world().CreateObject("PopupRating");
        rating->Group = prompt->AddComponent<CanvasGroup>();
        rating->Group->Alpha = 0;
        prompt->SetActive(false);
    }

    ScriptedReview::Script script;
    AppRating* rating = nullptr;
};

TEST_F(AppRatingTest, StartPreparesAndTheYesLaunchesTheFlow) {
    Build();
    Step();
    EXPECT_EQ(script.Asked, 1);
    EXPECT_TRUE(rating->HasReviewInfo());
    EXPECT_FALSE(rating->Shown());

    rating->Show();
    // The extra 0.05 s carries the steps past the end of the fade, so the alpha has reached its
    // final value when it is compared.
    StepSeconds(rating->TimeShowPopup + 0.05f);
    EXPECT_TRUE(rating->Shown());
    EXPECT_FLOAT_EQ(rating->Group->Alpha, 1);

    rating->OnButtonYes();
    // Set at the press itself, before the fade or the launch; it is what later holds back the
    // break ad.
    EXPECT_TRUE(plugin->IsRateApp);
    StepSeconds(rating->TimeShowPopup + 0.05f);
    EXPECT_FALSE(rating->Shown()) << "faded out and deactivated";
    EXPECT_EQ(script.Launched, 1);
    EXPECT_EQ(script.StorePages, 0);
    EXPECT_FALSE(rating->HasReviewInfo()) << "each launch needs a new preparation";
}

TEST_F(AppRatingTest, WithoutInformationYesPreparesAgainAndFallsBackOnTheStorePage) {
    struct Case {
        std::deque<bool> prepares;
        bool launches;
        int launched, storePages;
    };
    // The first entry of prepares answers the preparation made at start, the second the one made
    // by the yes. {false, true} recovers and launches; {false, false} goes to the store page
    // without a launch; {true} with a refused launch counts both, since the store page opens after
    // the attempt.
    for (const Case& c : {Case{{false, true}, true, 1, 0}, Case{{false, false}, true, 0, 1},
                          Case{{true}, false, 1, 1}}) {
        // The script is assigned in place because the services refer to this object. It has to be
        // filled before Build, where the new start asks for its first preparation.
        script = {};
        script.Prepares = c.prepares;
        script.Launches = c.launches;
        Restart();
        Build();
        Step();
        rating->Show();
        rating->OnButtonYes();
        // In the longest chain the new preparation answers at one Poll and the launch it triggers
        // at the next, so a single step would be too short.
        Step(3);
        EXPECT_EQ(script.Launched, c.launched) << c.prepares.size() << c.launches;
        EXPECT_EQ(script.StorePages, c.storePages) << c.prepares.size() << c.launches;
    }
}

TEST_F(AppRatingTest, AStartPreparationStillRunningIsReplaced) {
    // Holding the answers keeps the first preparation open when yes is pressed. On release both
    // arrive in the same Poll, and only the second may lead to a launch.
    script.Hold = true;
    Build();
    Step();
    EXPECT_TRUE(rating->Preparing());
    rating->OnButtonYes();
    EXPECT_EQ(script.Asked, 2);
    script.Hold = false;
    Step(3);
    EXPECT_EQ(script.Launched, 1) << "launched once, by the second preparation";
    EXPECT_FALSE(rating->Preparing());
}

TEST_F(AppRatingTest, NoFadesOutAndLaunchesNothing) {
    Build();
    Step();
    rating->Show();
    rating->OnButtonNo();
    StepSeconds(rating->TimeShowPopup + 0.05f);
    EXPECT_FALSE(rating->Shown());
    // A no must not mark the player as gone to rate, or the next return would skip its break ad.
    EXPECT_FALSE(plugin->IsRateApp);
    EXPECT_EQ(script.Launched, 0);
}

TEST_F(AppRatingTest, ComingBackFromRatingShowsNoBreak) {
    BuildLoaded();
    // A waiting time of 1 s makes a break due after 1.1 s. The assertion below matters: without a
    // break due, the hidden overlay would prove nothing.
    plugin->time_watchads = 1;
    StepSeconds(1.1f);
    ASSERT_TRUE(plugin->CanShowBreakAds);
    rating->Show();
    rating->OnButtonYes();
    world().Pause();  // the store (on the desktop: the browser) takes the player away
    world().Resume();
    Step();
    EXPECT_FALSE(overlay->IsOnShow()) << "no break greets the player";
    // The first return uses up the mark, so it holds back one break and no more.
    EXPECT_FALSE(plugin->IsRateApp);
    world().Pause();
    world().Resume();
    Step();
    EXPECT_TRUE(overlay->IsOnShow()) << "the next ordinary return may show one";
}

// Records the addresses it is asked to open.
class RecordingBrowser : public UrlOpener {
  public:
    bool Open(std::string_view url) override {
        // The address is kept even when the answer is false, so failed attempts count too.
        opened.emplace_back(url);
        return answer;
    }
    std::vector<std::string> opened;
    bool answer = true;
};

TEST(BrowserReviewService, ReviewingOpensTheProjectPageAndAnswersAtPoll) {
    RecordingBrowser browser;
    BrowserReviewService review(browser, "file:///pages/about.html");
    std::optional<ReviewInfo> info;
    review.RequestReviewFlow([&info](std::optional<ReviewInfo> i) { info = std::move(i); });
    EXPECT_FALSE(info) << "never inside the call";
    review.Poll();
    ASSERT_TRUE(info);
    std::vector<bool> launched;
    review.LaunchReviewFlow(*info, [&launched](bool ok) { launched.push_back(ok); });
    // Changed between two launches and before the Poll. The expected {true, false} shows that the
    // browser is opened inside each call and only the answer waits.
    browser.answer = false;
    review.LaunchReviewFlow(*info, [&launched](bool ok) { launched.push_back(ok); });
    review.Poll();
    EXPECT_EQ(launched, (std::vector<bool>{true, false}));
    review.OpenStorePage();
    // Two launches and the store page lead to the same address, hence three equal entries.
    EXPECT_EQ(browser.opened, std::vector<std::string>(3, "file:///pages/about.html"));
}

}  // namespace
}  // namespace hexolo::testing
