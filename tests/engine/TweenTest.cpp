/*
 * Drives tweens through the fixture's world in small time steps and checks values, completion
 * callbacks and cancelling at chosen moments. A test starts a tween from world().Tweens(), chains
 * its options, then calls StepSeconds, which moves the time on. Expected values follow from the
 * share of the duration that has passed once the delay is over, shaped by the ease and applied
 * between start and end. Callbacks capture locals by reference and report back through them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/WorldFixture.h"

namespace hexolo {
namespace {

using testing::WorldFixture;

// A minimal target for alpha tweens: the tween reads and writes through HasAlpha, and the test
// looks at the field directly.
struct Fade : Component, HasAlpha {
    float alpha = 0;
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
};

struct ValueCase {
    const char* name;
    float delay;
    Ease ease;
    // Times must ascend, since the test steps only the difference from the sample before.
    std::vector<std::pair<float, float>> samples;  // time after creation, value
};

class TweenValue : public WorldFixture, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(TweenValue, ValueAtGivenTimes) {
    const ValueCase& c = GetParam();
    // Lies outside the tweened range of 0 to 10, so a value still at -1 proves that the setter has
    // not run.
    float value = -1;
    world()
        .Tweens()
        .Value(&value, 0.f, 10.f, 1.f, [&](float v) { value = v; })
        .SetDelay(c.delay)
        .SetEase(c.ease);
    float t = 0;
    for (auto [when, expected] : c.samples) {
        StepSeconds(when - t, 0.05f);
        t = when;
        EXPECT_NEAR(value, expected, 1e-3f) << "at " << when;
    }
}

// Each tween runs 0 to 10 in one second. Halfway, OutQuad gives 1 - 0.5 * 0.5 = 0.75, so 7.5, and
// InQuad gives 0.5 * 0.5 = 0.25, so 2.5. Linear's sample at 2 s checks that the value holds after
// the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, TweenValue,
    ::testing::Values(
        ValueCase{"Linear", 0, Ease::Linear, {{0.25f, 2.5f}, {0.5f, 5}, {1.f, 10}, {2.f, 10}}},
        // Nothing is applied until the delay is over; the overshoot of the delay counts.
        ValueCase{"Delayed", 0.5f, Ease::Linear, {{0.45f, -1}, {0.75f, 2.5f}, {1.5f, 10}}},
        ValueCase{"OutQuad", 0, Ease::OutQuad, {{0.5f, 7.5f}, {1.f, 10}}},
        ValueCase{"InQuad", 0, Ease::InQuad, {{0.5f, 2.5f}, {1.f, 10}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The stepping goes on well past the 0.3 s duration, so a second call would show in done. The
// position is copied inside the callback to prove that the final value is applied before
// completion is reported.
TEST_F(WorldFixture, CompletionRunsOnceWithFinalValue) {
    Object* o = world().CreateObject("o");
    int done = 0;
    Vec3 atDone;
    world().Tweens().MoveLocal(o, {2, 4, 0}, 0.3f).OnComplete([&] {
        ++done;
        atDone = o->LocalPosition();
    });
    StepSeconds(1.f, 0.1f);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(NearlyEqual(atDone, {2, 4, 0}));
    EXPECT_EQ(world().Tweens().Count(), 0u);
}

TEST_F(WorldFixture, StartValueIsReadWhenTheDelayEnds) {
    Object* o = world().CreateObject("o");
    world().Tweens().MoveLocal(o, {10, 0, 0}, 1.f).SetDelay(0.5f);
    StepSeconds(0.2f, 0.1f);
    o->SetLocalPosition({5, 0, 0});  // moved while the tween waits
    // Total time is now 1.0 s, half the duration after the delay. From 5 to 10 that is 7.5; a
    // start value taken at creation would give 5.
    StepSeconds(0.3f + 0.5f, 0.1f);
    EXPECT_NEAR(o->LocalPosition().x, 7.5f, 1e-3f);
}

TEST_F(WorldFixture, PingPongGoesThereAndBack) {
    Object* o = world().CreateObject("o");
    int done = 0;
    // The count is of round trips: two of them make four legs of 0.5 s, 2 s in all. Completion
    // comes only after the last leg, with the scale back at its start of 1.
    world().Tweens().ScaleLocal(o, {2, 2, 2}, 0.5f).SetLoopPingPong(2).OnComplete([&] { ++done; });
    StepSeconds(0.25f, 0.05f);
    EXPECT_NEAR(o->LocalScale().x, 1.5f, 1e-3f);
    StepSeconds(0.5f, 0.05f);  // 0.75 s: half way back
    EXPECT_NEAR(o->LocalScale().x, 1.5f, 1e-3f);
    StepSeconds(0.5f, 0.05f);  // 1.25 s: second leg out
    EXPECT_NEAR(o->LocalScale().x, 1.5f, 1e-3f);
    EXPECT_EQ(done, 0);
    StepSeconds(1.f, 0.05f);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(o->LocalScale().x, 1.f, 1e-3f);
}

TEST_F(WorldFixture, EndlessPingPongNeverCompletes) {
    Fade* f = world().CreateObject("o")->AddComponent<Fade>();
    // Set before the tween starts, because the default of 0 equals the target and no movement
    // would be seen.
    f->alpha = 1;
    bool done = false;
    world().Tweens().Alpha(f, 0.f, 0.3f).SetLoopPingPong().OnComplete([&] { done = true; });
    StepSeconds(0.9f, 0.05f);  // three legs: out, back, out
    EXPECT_NEAR(f->alpha, 0.f, 1e-3f);
    StepSeconds(30.f, 0.1f);
    EXPECT_FALSE(done);
    // The cast selects the HasAlpha base, whose address can differ from that of the Fade object.
    EXPECT_TRUE(world().Tweens().IsTweening(static_cast<HasAlpha*>(f)));
}

TEST_F(WorldFixture, CancelByTargetStopsOnlyThatTargetWithoutCompletion) {
    Object* a = world().CreateObject("a");
    Object* b = world().CreateObject("b");
    bool aDone = false, bDone = false;
    world().Tweens().MoveLocal(a, {1, 0, 0}, 0.5f).OnComplete([&] { aDone = true; });
    world().Tweens().RotateLocal(a, {0, 0, 90}, 0.5f);
    world().Tweens().MoveLocal(b, {1, 0, 0}, 0.5f).OnComplete([&] { bDone = true; });
    StepSeconds(0.25f, 0.05f);
    // One call ends both the move and the rotation of a. They stay at their halfway values,
    // neither finishing nor going back, while b runs to its end.
    world().Tweens().Cancel(a);
    EXPECT_FALSE(world().Tweens().IsTweening(a));
    StepSeconds(1.f, 0.05f);
    EXPECT_FALSE(aDone);
    EXPECT_TRUE(bDone);
    EXPECT_NEAR(a->LocalPosition().x, 0.5f, 1e-3f);
    EXPECT_NEAR(a->LocalEulerAngles().z, 45.f, 1e-2f);
}

// The short way from 350 to 360 is 10 degrees, so halfway is 355; the long way would pass 175. The
// end reads as 0 because angles come back below 360.
TEST_F(WorldFixture, RotationTurnsTheShortWay) {
    Object* board = world().CreateObject("board");
    board->SetLocalEulerAngles({0, 0, 350});
    world().Tweens().RotateLocal(board, {0, 0, 360}, 0.2f);
    StepSeconds(0.1f, 0.05f);
    EXPECT_NEAR(board->LocalEulerAngles().z, 355.f, 1e-2f);
    StepSeconds(0.1f, 0.05f);
    EXPECT_NEAR(board->LocalEulerAngles().z, 0.f, 1e-2f);
}

TEST_F(WorldFixture, TweenStartedInCallbackRunsFromNextFrame) {
    Object* o = world().CreateObject("o");
    world().Tweens().MoveLocal(o, {1, 0, 0}, 0.1f).OnComplete([&] {
        world().Tweens().MoveLocal(o, {1, 1, 0}, 0.1f);
    });
    // The second step ends the first tween and starts the next from its callback. y must still be
    // 0 here; if the new tween also ran in that step, it would already be at 0.5.
    StepSeconds(0.1f, 0.05f);
    EXPECT_NEAR(o->LocalPosition().y, 0.f, 1e-4f);
    StepSeconds(0.05f, 0.05f);
    EXPECT_NEAR(o->LocalPosition().y, 0.5f, 1e-3f);
}

// Only the ends are checked, since the Back curves leave the 0 to 1 range in between. The list is
// written by hand, so a new curve needs its own entry.
TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                   Ease::OutCubic, Ease::InOutCubic, Ease::InSine, Ease::OutSine, Ease::InOutSine,
                   Ease::InBack, Ease::OutBack}) {
        EXPECT_NEAR(ApplyEase(e, 0), 0, 1e-5f);
        EXPECT_NEAR(ApplyEase(e, 1), 1, 1e-5f);
    }
}

}  // namespace
}  // namespace hexolo
