/*
 * Builds SDL events by hand, passes them through the input translator into a real world, and
 * checks what arrives. Pointer events are collected by a handler and read after a frame has run,
 * while key presses are counted by a component during its update. Typed text goes to a callback,
 * and a quit request is read from the translator itself. Where a test checks the result of Send,
 * false means that the event was not used.
 */
#include "engine/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace hexolo {
namespace {

// Records what the world delivers.
struct Recorder : PointerHandler {
    // One list for all three phases, so the tests can check their order as well as their content.
    std::vector<PointerEvent> Events;
    void OnPointerDown(const PointerEvent& e) override { Events.push_back(e); }
    void OnPointerDrag(const PointerEvent& e) override { Events.push_back(e); }
    void OnPointerUp(const PointerEvent& e) override { Events.push_back(e); }
};

class SdlInputTest : public ::testing::Test {
  protected:
    void SetUp() override { world.GetInput().AddHandler(&recorder); }

    // A 540x960 window over the world's 1080x1920 screen.
    bool Send(const SDL_Event& e) { return input.Handle(e, world, 540, 960); }
    // SDL_Event is a union, so the coordinates must go into the member that matches the type:
    // motion for moves, button for presses and releases. The button is the left one; a test that
    // wants another overwrites it.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
        }
        return e;
    }
    // Finger coordinates are fractions of the window, from 0 to 1 with y down, unlike the mouse's
    // window pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }
    // Runs one frame, then hands over the events and empties the list, so a second call returns
    // only what came after the first.
    std::vector<PointerEvent> Delivered() {
        world.Frame(1.f / 60);
        auto events = recorder.Events;
        recorder.Events.clear();
        return events;
    }

    World world;
    Recorder recorder;
    SdlInput input;
};

TEST_F(SdlInputTest, MouseDragBecomesThePointerWithYUpInScreenPixels) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 135, 240));
    Send(Mouse(SDL_MOUSEMOTION, 270, 480));
    Send(Mouse(SDL_MOUSEBUTTONUP, 540, 960));
    auto events = Delivered();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].Phase, PointerPhase::Down);
    // The screen is twice the window in each direction and y is flipped: x = 135 * 2 = 270, y =
    // 1920 - 240 * 2 = 1440. The window's bottom right corner (540, 960) thus becomes (1080, 0).
    EXPECT_EQ(events[0].Position, Vec2(270, 1440));
    EXPECT_EQ(events[1].Phase, PointerPhase::Drag);
    EXPECT_EQ(events[1].Position, Vec2(540, 960));
    EXPECT_EQ(events[2].Phase, PointerPhase::Up);
    EXPECT_EQ(events[2].Position, Vec2(1080, 0));
}

// A move or a release counts only after a left press. The results of Send and the empty list are
// both checked, so nothing may slip through to the handler either.
TEST_F(SdlInputTest, MouseMovesWithoutAPressAreNotDrags) {
    EXPECT_FALSE(Send(Mouse(SDL_MOUSEMOTION, 10, 10)));
    EXPECT_FALSE(Send(Mouse(SDL_MOUSEBUTTONUP, 10, 10)));
    SDL_Event right = Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    right.button.button = SDL_BUTTON_RIGHT;
    EXPECT_FALSE(Send(right));
    EXPECT_TRUE(Delivered().empty());
}

TEST_F(SdlInputTest, TouchCountsOnceAndItsMadeUpMouseEventsAreDropped) {
    // SDL reports a touch both as a finger and as a mouse event from SDL_TOUCH_MOUSEID.
    Send(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f));
    EXPECT_FALSE(Send(Mouse(SDL_MOUSEBUTTONDOWN, 135, 720, SDL_TOUCH_MOUSEID)));
    Send(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f));
    EXPECT_FALSE(Send(Mouse(SDL_MOUSEMOTION, 270, 480, SDL_TOUCH_MOUSEID)));
    Send(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
    EXPECT_FALSE(Send(Mouse(SDL_MOUSEBUTTONUP, 270, 480, SDL_TOUCH_MOUSEID)));
    auto events = Delivered();
    ASSERT_EQ(events.size(), 3u);
    // x = 0.25 * 1080 = 270 and y = (1 - 0.75) * 1920 = 480, the same point that the dropped mouse
    // press at (135, 720) would give.
    EXPECT_EQ(events[0].Position, Vec2(270, 480));
    EXPECT_EQ(events[1].Phase, PointerPhase::Drag);
    EXPECT_EQ(events[2].Phase, PointerPhase::Up);
    EXPECT_NE(events[0].PointerId, 0);  // not the mouse
}

// Finger 2 goes down and moves while finger 1 is still held, and neither event is delivered. Four
// events go in and two come out, both with the same pointer id.
TEST_F(SdlInputTest, OnlyTheFirstFingerIsFollowed) {
    Send(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f));
    Send(Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f));
    Send(Finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f));
    Send(Finger(SDL_FINGERUP, 1, 0.2f, 0.2f));
    auto events = Delivered();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Phase, PointerPhase::Down);
    EXPECT_EQ(events[1].Phase, PointerPhase::Up);
    EXPECT_EQ(events[0].PointerId, events[1].PointerId);
}

// Counts the frames in which a key went down.
struct KeyWatcher : Component {
    int Downs = 0;
    // Asked inside the update because a press shows for a single frame; the bool adds 0 or 1, so
    // Downs would grow again if a press lasted longer.
    void Update(float) override { Downs += GetWorld().GetInput().KeyDown(Key::H); }
};

TEST_F(SdlInputTest, KeysPressOnceAndRelease) {
    auto* watcher = world.CreateObject("Watcher")->AddComponent<KeyWatcher>();
    // An idle frame first: a press wrongly reported without any key would show up in the final
    // count.
    world.Frame(1.f / 60);
    Send(KeyEvent(SDL_KEYDOWN, SDLK_h));
    world.Frame(1.f / 60);
    Send(KeyEvent(SDL_KEYDOWN, SDLK_h, true));  // auto-repeat is not a new press
    world.Frame(1.f / 60);
    EXPECT_EQ(watcher->Downs, 1);
    // Held outlasts the press: it is still true one frame later, when KeyDown no longer counts,
    // and ends with the key-up event.
    EXPECT_TRUE(world.GetInput().KeyHeld(Key::H));
    Send(KeyEvent(SDL_KEYUP, SDLK_h));
    world.Frame(1.f / 60);
    EXPECT_FALSE(world.GetInput().KeyHeld(Key::H));
}

TEST(SdlInputKeys, MapsPrintableAndNamedKeys) {
    // Several SDL keys may share one Key: both Enter keys give Return, and Android's back button
    // gives Escape. A key with no counterpart, here caps lock, gives Unknown.
    const std::pair<SDL_Keycode, Key> table[] = {
        {SDLK_a, Key::A},
        {SDLK_z, Key::Z},
        {SDLK_0, Key::Digit0},
        {SDLK_9, Key::Digit9},
        {SDLK_SPACE, Key::Space},
        {SDLK_RETURN, Key::Return},
        {SDLK_KP_ENTER, Key::Return},
        {SDLK_ESCAPE, Key::Escape},
        {SDLK_AC_BACK, Key::Escape},
        {SDLK_BACKSPACE, Key::Backspace},
        {SDLK_LEFT, Key::Left},
        {SDLK_DOWN, Key::Down},
        {SDLK_F1, Key::F1},
        {SDLK_F12, Key::F12},
        {SDLK_LCTRL, Key::LeftControl},
        {SDLK_LSHIFT, Key::LeftShift},
        {SDLK_DELETE, Key::Delete},
        {SDLK_CAPSLOCK, Key::Unknown},
    };
    for (auto [sdl, key] : table) EXPECT_EQ(SdlInput::KeyFromSdl(sdl), key) << sdl;
}

TEST_F(SdlInputTest, TypedTextGoesToTheSinkAndQuitIsNoticed) {
    std::string typed;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The accented letter takes more than one byte in UTF-8, so the comparison also shows that
    // multi-byte text arrives whole.
    std::strcpy(text.text.text, "hé");
    EXPECT_FALSE(Send(text));  // no sink yet
    // The view is appended, and so copied, during the call. The sink refers to the local string,
    // so text may be sent only while this test body runs.
    input.SetTextSink([&](std::string_view t) { typed += t; });
    EXPECT_TRUE(Send(text));
    EXPECT_EQ(typed, "hé");
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Send(quit);
    EXPECT_TRUE(input.QuitRequested());
}

}  // namespace
}  // namespace hexolo
