#include "engine/sdl/FrameLoop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/sdl/FramePace.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"

namespace hexolo {

namespace {

constexpr int kDefaultFps = 60;

bool IsInput(Uint32 type) {
    switch (type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return true;
        default:
            return false;
    }
}

}  // namespace

void FrameLoop::MatchScreenToWindow() {
    // The world keeps its reference height; its width follows the window's shape, so the camera,
    // the canvases and the pointer all see the same screen the window shows.
    int w = 0, h = 0;
    window_.OutputSize(w, h);
    if (w <= 0 || h <= 0) return;
    int height = world_.Config().ScreenHeight;
    int width = static_cast<int>(std::lround(static_cast<double>(height) * w / h));
    if (width != world_.ScreenWidth() || height != world_.ScreenHeight())
        world_.SetScreenSize(width, height);
}

void FrameLoop::HandleLifecycle(const SDL_Event& e) {
    // The app leaves the foreground when its window is minimised or loses the focus (on a phone:
    // goes to the background), and comes back when it is restored or focused again.
    if (e.type == SDL_APP_WILLENTERBACKGROUND) world_.Pause();
    if (e.type == SDL_APP_DIDENTERFOREGROUND) world_.Resume();
    if (e.type == SDL_APP_TERMINATING) world_.Quit();
    if (e.type != SDL_WINDOWEVENT) return;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            world_.Pause();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            world_.Resume();
            break;
        default:
            break;
    }
}

void FrameLoop::PollEvents() {
    int w = 1, h = 1;
    window_.WindowSize(w, h);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                          e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
            renderer_.ForceRedraw();
            window_.WindowSize(w, h);
        }
        HandleLifecycle(e);
        if (IsInput(e.type)) lastInput_ = SDL_GetPerformanceCounter();
        input_.Handle(e, world_, w, h);
    }
}

int FrameLoop::Run(const FrameLoopOptions& options) {
    const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    lastInput_ = last;
    int unchanged = 0;  // frames in a row that drew nothing new
    for (int frame = 0; options.Frames < 0 || frame < options.Frames; ++frame) {
        MatchScreenToWindow();
        PollEvents();
        if (input_.QuitRequested()) {
            world_.Quit();
            break;
        }
        const bool lastFrame = frame + 1 == options.Frames;
        if (lastFrame) renderer_.ForceRedraw();

        Uint64 start = SDL_GetPerformanceCounter();
        float dt = options.FixedStep ? 1.f / kDefaultFps
                                     : static_cast<float>(static_cast<double>(start - last) * tick);
        last = start;
        // A software renderer draws into the window's surface, which a resize replaces.
        if (window_.Software()) renderer_.SetSurface(window_.Surface());
        world_.Frame(dt);

        if (lastFrame && !options.Screenshot.empty()) {
            std::string error;
            RgbaImage image = CaptureRenderer(window_.Renderer());
            if (!WritePng(options.Screenshot, image, &error)) {
                Log::Error("screenshot: " + error);
                return 1;
            }
            Log::Info("screenshot written to " + options.Screenshot.string());
        }
        if (!renderer_.LastDrawSkipped())
            window_.Present(renderer_.LastDrawWhole() ? nullptr : &renderer_.DirtyRects());
        unchanged = renderer_.LastDrawSkipped() ? unchanged + 1 : 0;
        if (unchanged >= 2 && !options.FixedStep && options.IdleWaitSeconds > 0) {
            // Idle: an input event wakes the loop at once; timers and routines are polled every
            // IdleWaitSeconds, and the frame after the wait gets the real time that passed.
            SDL_WaitEventTimeout(nullptr, static_cast<int>(options.IdleWaitSeconds * 1000.0));
            continue;
        }

        // Without vsync (or when nothing was presented) wait out the rest of the frame. With
        // vsync a present waits for the display; one that came back well early (a vsync the
        // driver only claims, as a software GL's) is waited out as well.
        const int fps = FramePace::Rate(
            world_.TargetFrameRate() > 0 ? world_.TargetFrameRate() : kDefaultFps,
            options.FixedStep ? 0.0 : static_cast<double>(start - lastInput_) * tick,
            renderer_.LastChangedShare());
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) * tick;
        const bool waited = window_.HasVsync() && !renderer_.LastDrawSkipped();
        if (!waited || spent < 0.75 / fps) {
            const double wait = 1.0 / fps - spent;
            if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
    return 0;
}

}  // namespace hexolo
