// Driver commands for the drawing screen: pencils added, holding the draw key for a while; its
// buttons and those of the home carousel's cards; the "drawing" part of `state`.
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "meta/drawing/DrawComplete.h"
#include "meta/drawing/DrawController.h"
#include "meta/drawing/PictureDraw.h"
#include "meta/home/HomeController.h"
#include "meta/wallet/CurrencyManager.h"
#include "sim/Commands.h"
#include "sim/JsonWriter.h"
#include "sim/SimArgs.h"
#include "sim/SimDriver.h"

namespace hexolo {

namespace {

// Longest hold that Seconds accepts; it bounds the frame loop in DrawHold. The error text in
// Seconds repeats the number, so change both together.
constexpr double kMaxHoldSeconds = 3600;

// A missing wallet ends the command with a SimError, so callers use the reference without a check.
CurrencyManager& Wallet() {
    if (CurrencyManager::Instance == nullptr) throw SimError{"the scene has no wallet"};
    return *CurrencyManager::Instance;
}

void Pencils(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    SimArgs::Expect(command, 1, 1, "pencils N");
    // N may be negative. The limits lie inside the int32_t range, so the narrowing cast below
    // loses nothing.
    const long long add =
        SimArgs::Int(command.Args[0], INT32_MIN / 2, INT32_MAX / 2, "pencil count");
    Wallet().SetPencilCollect(static_cast<int32_t>(add));
    driver.Frame();  // screens show the new balance
    out.Key("pencil").Int(Wallet().PencilCollect);
}

// The whole text has to be a number: "1.5" passes, while "1.5s" fails because strtod stops at the
// "s", short of the end. Empty text needs its own test, since strtod then stops at the start,
// which is also the end. NaN would slip through both range comparisons, so isfinite catches it.
double Seconds(const std::string& text) {
    char* end = nullptr;
    const double seconds = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(seconds) ||
        seconds <= 0 || seconds > kMaxHoldSeconds)
        throw SimError{"bad hold time: " + text + " (seconds, above 0, at most 3600)"};
    return seconds;
}

// The finger goes down on the draw key, stays for SECONDS of game time, and lifts.
void DrawHold(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    SimArgs::Expect(command, 1, 1, "draw-hold SECONDS");
    const double seconds = Seconds(command.Args[0]);
    DrawController* draw = DrawController::Instance;
    // The screen and the key are checked before the pointer goes down, so a refused command leaves
    // no press behind.
    if (draw == nullptr || !draw->Owner().ActiveInHierarchy() || draw->Picture == nullptr)
        throw SimError{"the drawing screen is not shown"};
    Button* key = draw->ButtonDraw;
    if (key == nullptr || !key->Owner().ActiveInHierarchy())
        throw SimError{"the draw button is hidden"};
    const RectTransform* rect = key->Owner().GetComponent<RectTransform>();
    const Vec2 at = rect->ScreenRect().Center();
    PictureDraw& picture = *draw->Picture;
    // Balance and points are read before the press because the answer reports differences. A
    // missing wallet also throws here, while the finger is still up.
    const int32_t pencilsBefore = Wallet().PencilCollect;
    const int32_t pointsBefore = picture.CurrentPoint;
    // Rounds up to whole frames, with at least one for a very short hold. The small subtraction
    // absorbs division noise: a quotient of 30.0000000001 gives 30 frames, not 31.
    const int frames =
        std::max(1, static_cast<int>(std::ceil(seconds / SimDriver::FrameTime - 1e-6)));
    driver.SendPointer(PointerPhase::Down, at);
    // Read straight after the press, so it tells whether the key took hold at all.
    const bool pressed = draw->IsHold;
    // Counting from 1 lets the press stand for the first frame: a hold of 30 frames makes 29 calls
    // here.
    for (int i = 1; i < frames; ++i) driver.Frame();
    // Has to be read before the finger lifts; afterwards a hold that ended by itself could not be
    // told from one ended by the lift.
    const bool holding = draw->IsHold;
    driver.SendPointer(PointerPhase::Up, at);
    out.Key("frames").Int(frames);
    out.Key("drew").Bool(pressed);
    out.Key("stoppedEarly").Bool(pressed && !holding);
    out.Key("picture").Int(picture.IdPicture);
    out.Key("points").Int(picture.CurrentPoint);
    out.Key("gained").Int(picture.CurrentPoint - pointsBefore);
    out.Key("spent").Int(pencilsBefore - Wallet().PencilCollect);
    out.Key("finished").Bool(picture.IsFinished());
}

void WriteDrawing(JsonWriter& out) {
    const HomeController* home = HomeController::Instance;
    const DrawController* draw = DrawController::Instance;
    // The section needs the home screen, which owns the picture list; the drawing screen may be
    // missing, and its fields then come out as null or false.
    if (home == nullptr) return;
    out.Key("drawing").BeginObject();
    out.Key("open").Int(home->UnlockPicture);
    out.Key("shown");
    if (draw != nullptr && draw->Picture != nullptr && draw->Owner().ActiveInHierarchy())
        out.Int(draw->Picture->IdPicture);
    else
        out.Null();
    out.Key("hold").Bool(draw != nullptr && draw->IsHold);
    out.Key("complete")
        .Bool(draw != nullptr && draw->Complete != nullptr &&
              draw->Complete->Owner().ActiveInHierarchy());
    // Every picture's points as the game counts them (stored, clamped, finished below the open
    // one); the picture on the drawing screen as drawn so far.
    out.Key("points").BeginArray();
    // The drawing screen's picture is matched to a list entry by IdPicture, not by pointer, as the
    // two may be separate objects. A null entry still writes 0, so positions in the array stay in
    // line with ListPicture.
    for (const PictureDraw* picture : home->ListPicture) {
        if (draw != nullptr && draw->Picture != nullptr && picture != nullptr &&
            draw->Picture->IdPicture == picture->IdPicture && draw->Owner().ActiveInHierarchy())
            out.Int(draw->Picture->CurrentPoint);
        else
            out.Int(picture != nullptr ? picture->LoadPoints() : 0);
    }
    out.EndArray();
    out.EndObject();
}

Object* DrawRoot() {
    return DrawController::Instance != nullptr ? &DrawController::Instance->Owner() : nullptr;
}

Object* CompleteRoot() {
    const DrawController* draw = DrawController::Instance;
    return draw != nullptr && draw->Complete != nullptr ? &draw->Complete->Owner() : nullptr;
}

// The card the carousel shows.
Object* ShownCard() {
    const HomeController* home = HomeController::Instance;
    // The range is checked before the cast to size_t, where an index of -1 would turn into a huge
    // one.
    if (home == nullptr || home->IndexPicture < 0 || home->IndexPicture >= home->PictureCount())
        return nullptr;
    const PictureDraw* picture = home->ListPicture[static_cast<size_t>(home->IndexPicture)];
    return picture != nullptr ? &picture->Owner() : nullptr;
}

}  // namespace

void RegisterDrawingCommands(SimDriver& driver) {
    // The lambdas keep this pointer after registration returns, so the driver has to live as long
    // as they can be called.
    SimDriver* d = &driver;
    driver.Register("pencils", [d](const SimCommand& c, JsonWriter& o) { Pencils(*d, c, o); });
    driver.Register("draw-hold", [d](const SimCommand& c, JsonWriter& o) { DrawHold(*d, c, o); });
    driver.AddState([](JsonWriter& o) { WriteDrawing(o); });
    driver.AddButton("DrawController.OnButtonClose", DrawRoot, "ButtonClose");
    driver.AddButton("DrawComplete.OnButtonConfirm", CompleteRoot, "ButtonConfirm");
    // Both card buttons find their root through ShownCard, so the same two names follow the
    // carousel to whichever card is current.
    driver.AddButton("PictureDraw.OnButtonDraw", ShownCard, "ButtonDraw");
    driver.AddButton("PictureDraw.ShowInfo", ShownCard, "ButtonInfo");
}

}  // namespace hexolo
