/*
 * Feeds pointer events and key presses into the world's Input and checks what handlers and key
 * queries see once a frame runs. Touches plays both receiving roles: it is a registered handler
 * while enabled and logs what it is sent, and it polls the Space key in Update. Tests queue first,
 * then Step, then look, because nothing is delivered at the time of queueing. The key name table
 * is checked apart, without a world.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/KeyNames.h"
#include "tests/support/WorldFixture.h"

namespace hexolo {
namespace {

using testing::WorldFixture;

struct Touches : Component, PointerHandler {
    // All three callbacks append to this one list, so the order across phases can be checked too.
    std::vector<std::pair<PointerPhase, Vec2>> Seen;
    bool SpaceSeen = false;
    // Registration follows the enabled state, so Input does not keep calling a disabled component.
    void OnEnable() override { GetWorld().GetInput().AddHandler(this); }
    void OnDisable() override { GetWorld().GetInput().RemoveHandler(this); }
    void OnPointerDown(const PointerEvent& e) override { Seen.emplace_back(e.Phase, e.Position); }
    void OnPointerDrag(const PointerEvent& e) override { Seen.emplace_back(e.Phase, e.Position); }
    void OnPointerUp(const PointerEvent& e) override { Seen.emplace_back(e.Phase, e.Position); }
    void Update(float) override {
        // Once true it stays true until a test clears it, so a press seen in one frame is not lost
        // by the next.
        SpaceSeen = SpaceSeen || GetWorld().GetInput().KeyDown(Key::Space);
    }
};

TEST_F(WorldFixture, PointerEventsArriveAtTheNextFrameInOrder) {
    auto* t = world().CreateObject("touch")->AddComponent<Touches>();
    Input& in = world().GetInput();
    in.QueuePointer({PointerPhase::Down, {100, 200}});
    in.QueuePointer({PointerPhase::Drag, {110, 260}});
    EXPECT_TRUE(t->Seen.empty());
    Step();
    ASSERT_EQ(t->Seen.size(), 2u);
    EXPECT_EQ(t->Seen[1].second, (Vec2{110, 260}));
    // The pressed state outlasts the frame of the Down event and ends with the Up.
    EXPECT_TRUE(in.PointerPressed());
    in.QueuePointer({PointerPhase::Up, {110, 260}});
    Step();
    EXPECT_EQ(t->Seen.back().first, PointerPhase::Up);
    EXPECT_FALSE(in.PointerPressed());
}

TEST_F(WorldFixture, WithMultiTouchOffASecondFingerIsIgnored) {
    auto* t = world().CreateObject("touch")->AddComponent<Touches>();
    Input& in = world().GetInput();
    // The last value is the finger. Of the six events only finger 0's Down, Drag and Up arrive, so
    // Seen[1] is the drag to (2, 2), queued fifth. Finger 1's Up must not end finger 0's touch, or
    // that drag would be missing.
    in.QueuePointer({PointerPhase::Down, {1, 1}, 0});
    in.QueuePointer({PointerPhase::Down, {9, 9}, 1});
    in.QueuePointer({PointerPhase::Drag, {9, 8}, 1});
    in.QueuePointer({PointerPhase::Up, {9, 8}, 1});
    in.QueuePointer({PointerPhase::Drag, {2, 2}, 0});
    in.QueuePointer({PointerPhase::Up, {2, 2}, 0});
    Step();
    ASSERT_EQ(t->Seen.size(), 3u);
    EXPECT_EQ(t->Seen[1].second, (Vec2{2, 2}));

    t->Seen.clear();
    in.SetMultiTouchEnabled(true);
    in.QueuePointer({PointerPhase::Down, {1, 1}, 0});
    in.QueuePointer({PointerPhase::Down, {9, 9}, 1});
    Step();
    EXPECT_EQ(t->Seen.size(), 2u);
}

TEST_F(WorldFixture, KeyDownLastsOneFrame) {
    auto* t = world().CreateObject("keys")->AddComponent<Touches>();
    Input& in = world().GetInput();
    Step();
    in.PressKey(Key::Space);
    Step();
    EXPECT_TRUE(t->SpaceSeen);
    EXPECT_TRUE(in.KeyHeld(Key::Space));
    t->SpaceSeen = false;
    Step();
    EXPECT_FALSE(t->SpaceSeen);  // still held, but not pressed again
    in.PressKey(Key::Space);     // a repeat while held is not a new press
    Step();
    EXPECT_FALSE(t->SpaceSeen);
    // Release and press both fall between two frames. No frame sees the key up, yet it must count
    // as a new press.
    in.ReleaseKey(Key::Space);
    in.PressKey(Key::Space);
    Step();
    EXPECT_TRUE(t->SpaceSeen);
}

TEST(KeyNames, NamesRoundTripAndOthersAreUnknown) {
    const std::pair<const char*, Key> table[] = {
        {"A", Key::A},           {"Z", Key::Z},           {"5", Key::Digit5},
        {"Space", Key::Space},   {"F12", Key::F12},       {"LeftControl", Key::LeftControl},
        {"Delete", Key::Delete}, {"Escape", Key::Escape},
    };
    for (const auto& [name, key] : table) {
        EXPECT_EQ(KeyFromName(name), key) << name;
        EXPECT_EQ(KeyName(key), name);
    }
    EXPECT_EQ(KeyFromName("q"), Key::Q) << "letters in either case";
    // F0 and F13 lie just outside the function keys, and F1x begins like a valid name, so the
    // whole string has to match.
    for (const char* bad : {"", "F0", "F13", "Ctrl", "AA", "F1x"})
        EXPECT_EQ(KeyFromName(bad), Key::Unknown) << bad;
}

TEST_F(WorldFixture, DisabledHandlerGetsNothing) {
    Object* o = world().CreateObject("touch");
    auto* t = o->AddComponent<Touches>();
    // Deactivated before the event is queued, so the handler should already be removed when the
    // frame delivers it.
    o->SetActive(false);
    world().GetInput().QueuePointer({PointerPhase::Down, {1, 1}});
    Step();
    EXPECT_TRUE(t->Seen.empty());
}

}  // namespace
}  // namespace hexolo
