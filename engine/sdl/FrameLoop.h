#pragma once

#include <filesystem>

#include <SDL.h>

namespace hexolo {

class World;
class SdlWindow;
class SdlRenderer;
class SdlInput;

struct FrameLoopOptions {
    int Frames = -1;                   // stop after this many frames; -1 runs until closed
    std::filesystem::path Screenshot;  // written after the last frame when set
    bool FixedStep = false;            // every frame counts 1/60 s (repeatable screenshots)
    // Once frames stop changing, the loop sleeps until an event arrives or this long has passed,
    // so an idle screen costs next to nothing; 0 keeps the full frame rate.
    double IdleWaitSeconds = 0.2;
};

// Runs the world in the window: events, World::Frame, present, pacing (vsync where the
// renderer has it, else a sleep to the world's target frame rate, 60 when unset; half that for
// small ambient changes while nobody touches the game, see FramePace). Frames that changed
// nothing are not presented again. The world's screen keeps its configured height and takes the
// window's aspect. After two frames in a row that changed nothing, it waits for the next event
// (or IdleWaitSeconds) instead of running frames at the full rate. Minimising, restoring and
// closing the window reach the world as its pause, resume and quit.
class FrameLoop {
  public:
    FrameLoop(World& world, SdlWindow& window, SdlRenderer& renderer, SdlInput& input)
        : world_(world), window_(window), renderer_(renderer), input_(input) {}

    // 0 on a normal end; 1 when the screenshot cannot be written.
    int Run(const FrameLoopOptions& options);

  private:
    void PollEvents();
    void HandleLifecycle(const SDL_Event& e);
    void MatchScreenToWindow();

    World& world_;
    SdlWindow& window_;
    SdlRenderer& renderer_;
    SdlInput& input_;
    Uint64 lastInput_ = 0;  // performance counter at the last input event
};

}  // namespace hexolo
