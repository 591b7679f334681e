/*
 * Drives coroutine routines on a component frame by frame and checks when their code runs. The
 * routines of Steps append a step name and the world time to Log, and the tests read that list
 * after moving the world on with Step or StepSeconds. StartRoutine runs a routine at once up to
 * its first wait, so the first entry is there before a frame has passed. The world's routine count
 * shows whether finished or stopped routines have been let go.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/WorldFixture.h"

namespace hexolo {
namespace {

using testing::WorldFixture;

class Steps : public Component {
  public:
    std::vector<std::pair<std::string, double>> Log;  // step name, world time

    Routine WaitThenMark(double seconds) {
        Mark("begin");
        co_await WaitSeconds(seconds);
        Mark("after");
    }
    Routine FrameByFrame() {
        Mark("f0");
        co_await NextFrame();
        Mark("f1");
        co_await NextFrame();
        Mark("f2");
    }
    // The stop comes from inside the running routine, which must not be resumed from the co_await
    // that follows it.
    Routine StopsItself() {
        co_await NextFrame();
        Mark("before stop");
        StopAllRoutines();
        co_await NextFrame();
        Mark("never");
    }
    Routine Chain() {
        co_await WaitSeconds(0.1);
        Mark("outer");
        // The inner routine logs "f0" during this call, then waits for a frame of its own.
        StartRoutine(FrameByFrame());
    }

  private:
    void Mark(const char* s) { Log.emplace_back(s, GetWorld().Time()); }
};

struct DtCase {
    const char* name;
    std::vector<float> dts;  // repeated in a cycle
    int framesToResume;      // frames after the start at which "after" appears
};

class RoutineWait : public WorldFixture, public ::testing::WithParamInterface<DtCase> {};

TEST_P(RoutineWait, ResumesOnFirstFrameAtOrPastTheWait) {
    auto* s = world().CreateObject("o")->AddComponent<Steps>();
    s->StartRoutine(s->WaitThenMark(1.5));
    ASSERT_EQ(s->Log.size(), 1u);  // runs at once up to its first wait
    const auto& dts = GetParam().dts;
    int frame = 0;
    double passed = 0;
    // The cap turns a routine that never resumes into a wrong frame count instead of an endless
    // loop.
    while (s->Log.size() < 2 && frame < 1000) {
        float dt = dts[frame % dts.size()];
        Step(1, dt);
        passed += dt;
        ++frame;
        if (s->Log.size() < 2) {
            // The margin absorbs rounding in the summed float steps. With frames of 0.33 the sum
            // is 1.32 after four, too early to resume, and 1.65 after five.
            EXPECT_LT(passed, 1.5 - 1e-6) << "should have resumed at frame " << frame;
        }
    }
    EXPECT_EQ(frame, GetParam().framesToResume);
    EXPECT_GE(passed + 1e-6, 1.5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineWait,
    ::testing::Values(DtCase{"Sixtieths", {1.f / 60}, 90}, DtCase{"Tenths", {0.1f}, 15},
                      DtCase{"Uneven", {0.2f, 0.3f}, 6},  // adds up to 1.5 exactly in decimal
                      DtCase{
                          "Overshoot", {0.3f, 0.25f}, 6},  // 0.3+0.25+0.3+0.25+0.3 = 1.4, then 1.65
                      DtCase{"LongFrames", {0.33f}, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldFixture, NextFrameResumesOncePerFrame) {
    auto* s = world().CreateObject("o")->AddComponent<Steps>();
    s->StartRoutine(s->FrameByFrame());
    EXPECT_EQ(s->Log.size(), 1u);
    Step();
    EXPECT_EQ(s->Log.size(), 2u);
    Step();
    EXPECT_EQ(s->Log.size(), 3u);
    EXPECT_EQ(world().Routines().Count(), 0u);
}

TEST_F(WorldFixture, RoutineStartedByRoutineWaitsForNextFrame) {
    auto* s = world().CreateObject("o")->AddComponent<Steps>();
    s->StartRoutine(s->Chain());
    // Two frames of 0.05 reach the 0.1 wait. If the inner routine also resumed in that second
    // frame, "f1" would make a third entry.
    StepSeconds(0.1f, 0.05f);
    ASSERT_EQ(s->Log.size(), 2u);  // "outer", and the inner one ran to its first wait
    EXPECT_EQ(s->Log[1].first, "f0");
    Step();
    EXPECT_EQ(s->Log.back().first, "f1");
}

TEST_F(WorldFixture, RoutineStoppingItsOwnerEndsCleanly) {
    auto* s = world().CreateObject("o")->AddComponent<Steps>();
    s->StartRoutine(s->StopsItself());
    Step(3);
    ASSERT_EQ(s->Log.size(), 1u);
    EXPECT_EQ(s->Log[0].first, "before stop");
    EXPECT_EQ(world().Routines().Count(), 0u);
}

TEST_F(WorldFixture, DeactivatingOwnerStopsRoutinesAndInactiveOwnerStartsNone) {
    Object* o = world().CreateObject("o");
    auto* s = o->AddComponent<Steps>();
    s->StartRoutine(s->WaitThenMark(0.1));
    o->SetActive(false);
    EXPECT_EQ(world().Routines().Count(), 0u);
    // An inactive owner gets id 0, and the body does not even reach "begin": the log still has one
    // entry at the end.
    EXPECT_EQ(s->StartRoutine(s->WaitThenMark(0.1)), 0u);
    o->SetActive(true);
    // Half a second is well past the 0.1 wait, so a routine revived by the reactivation would have
    // logged "after".
    StepSeconds(0.5f);
    EXPECT_EQ(s->Log.size(), 1u);  // only the "begin" of the first one
}

TEST_F(WorldFixture, StopOneRoutineLeavesTheOthers) {
    auto* s = world().CreateObject("o")->AddComponent<Steps>();
    RoutineId a = s->StartRoutine(s->WaitThenMark(0.1));
    s->StartRoutine(s->WaitThenMark(0.2));
    s->StopRoutine(a);
    StepSeconds(0.3f);
    ASSERT_EQ(s->Log.size(), 3u);
    // The entries are two "begin" and one "after". A time near 0.2 shows that the second routine
    // survived, as the first would have resumed near 0.1.
    EXPECT_NEAR(s->Log[2].second, 0.2, 0.02);
}

}  // namespace
}  // namespace hexolo
