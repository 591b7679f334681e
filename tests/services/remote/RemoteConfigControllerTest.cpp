/*
 * Runs RemoteConfigController inside the ad scene and checks which values end up in force in the
 * plugin, in the store and in the log. Two sources feed it: a ScriptedSource that answers at once
 * with what the test chose, and the JSON file source, which reads on a worker thread. Both are
 * chosen before the scene is built, since AddControllers creates the source during the build and
 * hands it to the controller. Restart followed by another build imitates a later start of the
 * game, with the stored values carried over unless a test deletes them.
 */
#include "services/remote/RemoteConfigController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"
#include "services/remote/JsonRemoteConfigSource.h"
#include "services/remote/RemoteSettings.h"
#include "tests/engine/StoreTestSupport.h"
#include "tests/services/ads/AdFixture.h"

namespace hexolo::testing {
namespace {

using Values = std::array<int32_t, 5>;  // time_watchads, algorithm_type, ads_break, ads_resume,
                                        // next_game
constexpr Values kLocalDefaults{45, 0, -1, 1, 0};

// Gives a future that is ready before it is returned, so the controller can find the answer at its
// first look and no thread is needed.
template <class T>
std::future<T> Answer(T value) {
    std::promise<T> promise;
    promise.set_value(std::move(value));
    return promise.get_future();
}

// A service that answers at once, as the test tells it to.
class ScriptedSource : public RemoteConfigSource {
  public:
    DependencyStatus Status = DependencyStatus::Available;
    TaskOutcome Outcome = TaskOutcome::Completed;
    // What Info() reports once a fetch has been made; until then it returns an empty FetchInfo.
    FetchInfo AfterFetch{LastFetchStatus::Success, FetchFailureReason::None, "01/01/2026 10:00:00",
                         ""};
    ConfigDefaults Remote;  // what a fetch brings
    int Fetches = 0;
    // Age passed to the latest fetch. It starts at -1, which no real request would pass, so an
    // expected 0 cannot be met without a fetch.
    std::chrono::seconds CacheAge{-1};

    std::future<DependencyStatus> CheckAndFixDependenciesAsync() override { return Answer(Status); }
    std::future<void> SetDefaultsAsync(ConfigDefaults defaults) override {
        defaults_ = std::move(defaults);
        // Answer() needs a value to store, so a future of void is made by hand.
        std::promise<void> done;
        done.set_value();
        return done.get_future();
    }
    std::future<TaskOutcome> FetchAsync(std::chrono::seconds cacheAge) override {
        ++Fetches;
        CacheAge = cacheAge;
        info_ = AfterFetch;
        return Answer(Outcome);
    }
    std::future<bool> ActivateAsync() override {
        // Fetched values become visible to GetValue only here. A controller that skipped
        // activation would go on reading the defaults.
        active_ = Remote;
        return Answer(true);
    }
    FetchInfo Info() const override { return info_; }
    ConfigValue GetValue(std::string_view key) const override {
        // Activated values win over defaults. A key in neither map gives a default-constructed
        // ConfigValue, with no text from either.
        if (auto it = active_.find(key); it != active_.end())
            return {ValueSource::Remote, it->second};
        if (auto it = defaults_.find(key); it != defaults_.end())
            return {ValueSource::Default, it->second};
        return {};
    }

  private:
    ConfigDefaults defaults_;
    ConfigDefaults active_;
    FetchInfo info_;
};

class RemoteConfigTest : public AdFixture {
  protected:
    void SetUp() override {
        AdFixture::SetUp();
        Log::SetCapture(&log);
    }
    void TearDown() override {
        // Capture ends after the base teardown, so its messages are still collected, and before
        // the log vector is destroyed, so the logger is not left with a dangling pointer.
        AdFixture::TearDown();
        Log::SetCapture(nullptr);
    }
    void AddControllers(Object* controllers) override {
        std::unique_ptr<RemoteConfigSource> source;
        if (useFile) {
            source = std::make_unique<JsonRemoteConfigSource>(file);
        } else {
            // The source is a copy of nextSource, so later changes to nextSource reach only the
            // next build. The raw pointer is taken before ownership moves on; this-> is needed
            // because the local source hides the member.
            auto scripted = std::make_unique<ScriptedSource>(nextSource);
            this->source = scripted.get();
            source = std::move(scripted);
        }
        remote = controllers->AddComponent<RemoteConfigController>(std::move(source));
    }
    // Builds the scene on the scripted source and lets the fetch run its course.
    void Fetch(ScriptedSource script) {
        nextSource = std::move(script);
        BuildLoaded();
    }
    // The same on the JSON file source, whose fetch runs on a worker thread.
    void FetchFile(const std::string& json) {
        dir = MakeTestDir();
        file = dir / "remote-config.json";
        // Empty text means that no file is written, which is how a test asks for a failing read.
        if (!json.empty()) WriteBytes(file, json);
        useFile = true;
        BuildLoaded();
        // The read runs on a worker thread: frames go on until its answer is in.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The controller takes up the worker's answer in a step, so waiting alone would not end
        // the fetch. The 10 s limit turns a hang into a failure below, and the short sleep leaves
        // time to the worker.
        while (remote->Busy() && std::chrono::steady_clock::now() < giveUp) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(remote->Busy());
    }
    // Values in the order of RemoteSettings, the same as in Values. A key that was never stored
    // shows as -99, which is outside the range of these settings, so it cannot pass for a stored 0
    // or -1.
    Values StoredValues() const {
        Values values{};
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = store.GetInt(RemoteSettings[i].Key, -99);
        return values;
    }
    // Looks for the text anywhere in a line, so a prefix added by the logger does not matter.
    bool Logged(const std::string& text) const {
        return std::any_of(log.begin(), log.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    }

    std::vector<std::string> log;
    ScriptedSource nextSource;
    // Points into the controller's source and is renewed by each build on the scripted source; it
    // means nothing for the file source.
    ScriptedSource* source = nullptr;
    RemoteConfigController* remote = nullptr;
    bool useFile = false;
    std::filesystem::path dir;
    std::filesystem::path file;
};

TEST_F(RemoteConfigTest, FirstStartWithoutNetworkRunsOnTheLocalDefaults) {
    FetchFile("");  // no file: the fetch fails as it would offline
    EXPECT_EQ(remote->CurrentStage(), RemoteConfigController::Stage::NotApplied);
    EXPECT_EQ(remote->Values(), kLocalDefaults);
    EXPECT_FALSE(store.HasKey("time_watchads")) << "nothing was applied, so nothing is stored";
    EXPECT_TRUE(Logged("Fetching data..."));
    EXPECT_TRUE(Logged("Fetch encountered an error."));
    EXPECT_TRUE(Logged("Fetch failed for unknown reason"));
    EXPECT_TRUE(RemoteConfigController::isServicesReady) << "the services themselves are there";
}

TEST_F(RemoteConfigTest, AFetchedDocumentIsAppliedStoredAndLogged) {
    FetchFile(R"({"time_watchads": 30.9, "ads_resume": false, "ads_break": 120,
                  "algorithm_type": 1, "next_game": "1"})");
    EXPECT_EQ(remote->CurrentStage(), RemoteConfigController::Stage::Applied);
    // In the order of Values, not of the document: 30.9 is cut to 30, false becomes 0 and the
    // string "1" is read as 1.
    const Values applied{30, 1, 120, 0, 1};
    EXPECT_EQ(remote->Values(), applied);
    EXPECT_EQ(StoredValues(), applied);
    EXPECT_EQ(plugin->time_watchads, 30) << "in force at once";
    EXPECT_EQ(plugin->ads_resume, 0);
    EXPECT_TRUE(Logged("RemoteConfig configured and ready!"));
    EXPECT_TRUE(Logged("Fetch completed successfully!"));
    EXPECT_TRUE(Logged("Remote data loaded and ready (last fetch time "));
    for (const char* line : {"time_watchads = 30", "algorithm_type = 1", "ads_break = 120",
                             "ads_resume = 0", "next_game = 1"})
        EXPECT_TRUE(Logged(line)) << line;
}

TEST_F(RemoteConfigTest, AKeyTheServiceLacksKeepsItsDefaultInsteadOfZero) {
    // The document has no ads_break, and the result is the default -1, neither the stored 300 nor
    // 0. A missing key therefore resets what an earlier start left, and the defaults are stored
    // along with the fetched value.
    store.SetInt("ads_break", 300);  // from an earlier start
    FetchFile(R"({"next_game": 1})");
    EXPECT_EQ(remote->Values(), (Values{45, 0, -1, 1, 1}));
    EXPECT_EQ(store.GetInt("time_watchads", -99), 45);
}

TEST_F(RemoteConfigTest, UnusableNumbersAreRejectedOrClamped) {
    // A starting value other than the default 45 tells a rejected value, which leaves 60 in force,
    // from a fallback to the default.
    store.SetInt("time_watchads", 60);
    FetchFile(R"({"time_watchads": "NaN", "ads_break": 1e12, "algorithm_type": "1e12",
                  "ads_resume": "sometimes", "next_game": [1]})");
    EXPECT_EQ(plugin->time_watchads, 60) << "NaN leaves the value in force";
    EXPECT_EQ(store.GetInt("time_watchads"), 60);
    // Numbers that are merely too large are brought to the upper limit: 1e12 gives 3600 here and 1
    // for algorithm_type, even when written as a string.
    EXPECT_EQ(plugin->ads_break, 3600);
    EXPECT_EQ(plugin->algorithm_type, 1);
    EXPECT_EQ(plugin->ads_resume, 1);
    EXPECT_EQ(plugin->next_game, 0) << "a list is no setting: the default applies";
    EXPECT_TRUE(Logged("time_watchads = 'NaN' is no usable value; 60 stays"));
}

TEST_F(RemoteConfigTest, ADocumentThatIsNoJsonObjectIsAFailedFetch) {
    // An object cut off before its closing brace, valid JSON of the wrong kind, and text that is
    // no JSON.
    for (const char* text : {"{\"time_watchads\": 30", "[30]", "time_watchads=30"}) {
        Restart();
        // Otherwise the message from the previous document would satisfy the check.
        log.clear();
        FetchFile(text);
        EXPECT_EQ(remote->CurrentStage(), RemoteConfigController::Stage::NotApplied) << text;
        EXPECT_EQ(remote->Values(), kLocalDefaults) << text;
        EXPECT_TRUE(Logged("is not a JSON object")) << text;
    }
}

TEST_F(RemoteConfigTest, AppliedValuesAreTheStartingValuesOfTheNextStart) {
    FetchFile(R"({"time_watchads": 20, "ads_resume": false})");
    Restart();
    useFile = false;
    // The second start cannot fetch, so 20 and 0 can only come from what the first one stored.
    nextSource.Outcome = TaskOutcome::Faulted;
    nextSource.AfterFetch = {LastFetchStatus::Failure, FetchFailureReason::Error, "", ""};
    BuildLoaded();
    EXPECT_EQ(plugin->time_watchads, 20);
    EXPECT_EQ(plugin->ads_resume, 0);
}

TEST_F(RemoteConfigTest, AdsResumeOffSuppressesTheBreakOnTheNextReturn) {
    FetchFile(R"({"ads_resume": false})");
    EXPECT_EQ(store.GetInt("ads_resume", -99), 0);
    // The document leaves time_watchads at its default of 45 s, so a break is due after that time
    // and ads_resume alone keeps it from showing.
    StepSeconds(45);
    ASSERT_TRUE(plugin->CanShowBreakAds);
    world().Pause();
    world().Resume();
    EXPECT_FALSE(overlay->IsOnShow());
}

TEST_F(RemoteConfigTest, EveryFetchEndingIsLoggedAndOnlySuccessApplies) {
    struct Case {
        TaskOutcome outcome;
        LastFetchStatus status;
        FetchFailureReason reason;
        const char* first;
        const char* second;
    };
    // The first message follows from how the task ended, the second from the status and reason in
    // FetchInfo. The two times differ so that a throttled fetch is seen to name the second one,
    // the end of the throttling.
    const Case cases[] = {
        {TaskOutcome::Completed, LastFetchStatus::Success, FetchFailureReason::None,
         "Fetch completed successfully!",
         "Remote data loaded and ready (last fetch time 01/01/2026 10:00:00)."},
        {TaskOutcome::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error,
         "Fetch encountered an error.", "Fetch failed for unknown reason"},
        {TaskOutcome::Faulted, LastFetchStatus::Failure, FetchFailureReason::Throttled,
         "Fetch encountered an error.", "Fetch throttled until 01/01/2026 11:00:00"},
        {TaskOutcome::Canceled, LastFetchStatus::Pending, FetchFailureReason::None,
         "Fetch canceled.", "Latest Fetch call still pending."},
    };
    for (const Case& c : cases) {
        Restart();
        log.clear();
        // The successful case stores 10, which would be the starting value of the failing cases
        // after it, and these expect the default 45.
        store.DeleteAll();
        ScriptedSource script;
        script.Outcome = c.outcome;
        script.AfterFetch = {c.status, c.reason, "01/01/2026 10:00:00", "01/01/2026 11:00:00"};
        // Offered in the failing cases as well, so the 45 there shows that the value was held
        // back, not that it was absent.
        script.Remote = {{"time_watchads", "10"}};
        Fetch(script);
        EXPECT_TRUE(Logged(c.first)) << c.first;
        EXPECT_TRUE(Logged(c.second)) << c.second;
        EXPECT_EQ(source->CacheAge, std::chrono::seconds(0)) << "every start asks the service";
        const bool success = c.status == LastFetchStatus::Success;
        EXPECT_EQ(plugin->time_watchads, success ? 10 : 45) << c.second;
        EXPECT_EQ(store.HasKey("time_watchads"), success) << c.second;
    }
}

TEST_F(RemoteConfigTest, UnavailableServicesStopBeforeAnyFetch) {
    ScriptedSource script;
    script.Status = DependencyStatus::UnavailableMissing;
    script.Remote = {{"time_watchads", "10"}};
    Fetch(script);
    EXPECT_EQ(remote->CurrentStage(), RemoteConfigController::Stage::Unavailable);
    // The flag is static and outlives a controller, so it must be false here even if an earlier
    // start in the same process had set it.
    EXPECT_FALSE(RemoteConfigController::isServicesReady);
    EXPECT_EQ(source->Fetches, 0);
    EXPECT_TRUE(Logged("Could not resolve all dependencies: UnavailableMissing"));
    // Asking by hand does not get round the missing services: the fetch count stays at 0 after two
    // more steps.
    remote->FetchRemote();
    Step(2);
    EXPECT_EQ(source->Fetches, 0);
    EXPECT_EQ(plugin->time_watchads, 45);
}

TEST_F(RemoteConfigTest, AValueSetByHandIsStoredAndOutlivesLaterFetches) {
    ScriptedSource script;
    script.Remote = {{"time_watchads", "30"}, {"ads_break", "60"}};
    Fetch(script);
    ASSERT_EQ(plugin->time_watchads, 30);
    // An override is cut like a fetched number, 10.5 to 10, and reaches both the plugin and the
    // store.
    EXPECT_TRUE(remote->Override("time_watchads", "10.5"));
    EXPECT_EQ(plugin->time_watchads, 10);
    EXPECT_EQ(store.GetInt("time_watchads"), 10);
    // Refused overrides change nothing: "soon" is no number, and CurrentLevel is not one of the
    // remote settings.
    EXPECT_FALSE(remote->Override("ads_break", "soon"));
    EXPECT_FALSE(remote->Override("CurrentLevel", "3"));
    EXPECT_EQ(plugin->ads_break, 60);

    // The source still offers 30, so the 10 afterwards shows that the override outranks the fetch.
    // The count of 2 includes the fetch made at start and proves that this one really ran.
    remote->FetchRemote();
    Step(3);
    EXPECT_EQ(source->Fetches, 2);
    EXPECT_EQ(plugin->time_watchads, 10);
    EXPECT_EQ(plugin->ads_break, 60);
}

}  // namespace
}  // namespace hexolo::testing
