/*
 * Follows store notices on their way to the player: a component in a world built by hand takes
 * them from the store while frames run and shows their texts on a banner, one after the other. A
 * store double supplies two notices, and simulated frames carry the banner through both texts to
 * empty. The log is captured meanwhile and searched for the second text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/WallClock.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Canvas.h"
#include "look/MessageBanner.h"
#include "meta/progress/ProgressMessages.h"

namespace hexolo::testing {
namespace {

// A store that has troubles to report, as the file store does.
class TroubledStore : public MemoryStore {
  public:
    std::vector<StoreNotice> Notices;
    // Leaves the list empty behind it, so a second call returns nothing and no notice is handed
    // out twice.
    std::vector<StoreNotice> TakeNotices() override { return std::exchange(Notices, {}); }
};

TEST(ProgressMessagesTest, TheStoresTroublesReachTheBannerOnceEach) {
    std::vector<std::string> log;
    Log::SetEcho(false);
    Log::SetCapture(&log);
    TroubledStore store;
    ManualWallClock clock{{2026, 12, 22, 10, 0, 0}};
    Random rng{1};
    World world({}, {&store, &clock, &rng});
    auto* messages = world.CreateObject("ProgressMessages")->AddComponent<ProgressMessages>();
    messages->Banner = MessageBanner::Build(world, &Canvas::Create(world, "Canvas")->Owner());

    store.Notices = {StoreNotice::Repaired, StoreNotice::CannotSave};
    world.Frame(1.f / 60);
    EXPECT_EQ(messages->Banner->Current(), ProgressMessages::TextOf(StoreNotice::Repaired));
    // 300 frames of 1/60 s make 5 s, by which time the first text must have given way to the
    // second.
    for (int i = 0; i < 60 * 5; ++i) world.Frame(1.f / 60);
    EXPECT_EQ(messages->Banner->Current(), ProgressMessages::TextOf(StoreNotice::CannotSave));
    for (int i = 0; i < 60 * 5; ++i) world.Frame(1.f / 60);
    EXPECT_EQ(messages->Banner->Current(), "") << "nothing more to tell";

    bool logged = false;
    for (const std::string& line : log)
        logged = logged ||
                 line.find(ProgressMessages::TextOf(StoreNotice::CannotSave)) != std::string::npos;
    EXPECT_TRUE(logged);
    for (const StoreNotice notice : {StoreNotice::Repaired, StoreNotice::Reset,
                                     StoreNotice::RecentChangesLost, StoreNotice::CannotSave})
        EXPECT_FALSE(std::string(ProgressMessages::TextOf(notice)).empty());
    // The capture points at a vector local to this test, so it must be cleared before that vector
    // is destroyed.
    Log::SetCapture(nullptr);
    Log::SetEcho(true);
}

}  // namespace
}  // namespace hexolo::testing
