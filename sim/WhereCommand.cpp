// The driver's `where W H`: where things are in a window of W×H pixels, for tools that play
// the windowed game with a real mouse: board cells, tray slots and every button, shown or not
// (a hidden one's place is where it shows up). Every point is in window pixels, origin at the
// top-left corner of the window's drawing area, y down. The world keeps its reference height and
// its width follows the window's shape, as the windowed front end does.
#include <cmath>
#include <string>

#include "board/CellLane.h"
#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "play/GameController.h"
#include "scene/GameScene.h"
#include "sim/Commands.h"
#include "sim/JsonWriter.h"
#include "sim/SimArgs.h"
#include "sim/SimDriver.h"

namespace hexolo {

namespace {

constexpr float kProbeRise = 0.3f;  // the drag probe sits this far above the bottom tile

// Screen pixels (y up) to window pixels (y down).
class WindowMap {
  public:
    WindowMap(const World& world, int width, int height)
        : sx_(static_cast<float>(width) / static_cast<float>(world.ScreenWidth())),
          sy_(static_cast<float>(height) / static_cast<float>(world.ScreenHeight())),
          height_(static_cast<float>(height)) {}

    void Point(JsonWriter& out, Vec2 screen) const {
        out.BeginArray()
            .Int(std::lround(screen.x * sx_))
            .Int(std::lround(height_ - screen.y * sy_));
        out.EndArray();
    }
    // [left, top, width, height]
    void Rect(JsonWriter& out, const UiRect& r) const {
        out.BeginArray().Int(std::lround(r.X * sx_)).Int(std::lround(height_ - r.YMax() * sy_));
        out.Int(std::lround(r.Width * sx_)).Int(std::lround(r.Height * sy_)).EndArray();
    }

  private:
    float sx_, sy_, height_;
};

Vec2 ScreenOf(const Camera& cam, const Vec3& world) {
    const Vec3 s = cam.WorldToScreenPoint(world);
    return {s.x, s.y};
}

// Where the bottom tile of a lifted stack hangs relative to its carrier, plus the probe's rise:
// the carrier follows the finger, the probe picks the cell.
Vec3 ProbeOffset(const CellLane& slot) {
    const Object& carrier = *slot.MoveObject;
    const Vec3 lifted{0, CellLane::LiftHeight, 0};
    const Vec3 bottom = lifted + CellLane::GetPositionInLane(0);
    return carrier.TransformPoint(bottom) - carrier.Position() + Vec3{0, kProbeRise, 0};
}

void WriteButtons(JsonWriter& out, const Object& object, const std::string& parent,
                  const WindowMap& map) {
    const std::string path = parent.empty() ? object.Name : parent + "/" + object.Name;
    const Button* button = object.GetComponent<Button>();
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (button != nullptr && rect != nullptr) {
        const UiRect r = rect->ScreenRect();
        out.BeginObject().Key("path").String(path).Key("at");
        map.Point(out, r.Center());
        out.Key("rect");
        map.Rect(out, r);
        out.Key("shown").Bool(object.ActiveInHierarchy());
        out.Key("clickable").Bool(button->IsInteractable()).EndObject();
    }
    for (const Object* child : object.Children()) WriteButtons(out, *child, path, map);
}

void Where(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    World& world = driver.GetWorld();
    if (command.Args.size() != 2) throw SimError{"usage: where W H"};
    const auto width = ParseSimInteger(command.Args[0]);
    const auto height = ParseSimInteger(command.Args[1]);
    if (!width || !height || *width < 1 || *height < 1 || *width > 20000 || *height > 20000)
        throw SimError{"bad window size: " + command.Args[0] + " " + command.Args[1]};
    Camera* cam = world.MainCamera();
    if (cam == nullptr) throw SimError{"no camera"};
    const GameController& game = *driver.Scene().Game;
    for (const CellLane* slot : game.BottomCell)
        if (slot == nullptr || slot->MoveObject == nullptr) throw SimError{"no tray"};

    const int oldWidth = world.ScreenWidth(), oldHeight = world.ScreenHeight();
    const int screenHeight = world.Config().ScreenHeight;
    world.SetScreenSize(
        static_cast<int>(std::lround(static_cast<double>(screenHeight) *
                                     static_cast<double>(*width) / static_cast<double>(*height))),
        screenHeight);
    const WindowMap map(world, static_cast<int>(*width), static_cast<int>(*height));
    out.Key("window").BeginArray().Int(*width).Int(*height).EndArray();
    out.Key("screen").BeginArray().Int(world.ScreenWidth()).Int(world.ScreenHeight()).EndArray();
    out.Key("size").BeginArray().Int(game.SizeX).Int(game.SizeY).EndArray();

    // "at" is a cell's centre; "drop" is where a finger dragging a tray stack puts that stack's
    // probe on the centre (the stack hangs below the finger).
    const float camY = cam->Owner().Position().y;
    const Vec3 hang = ProbeOffset(*game.BottomCell[0]);
    out.Key("cells").BeginArray();
    for (const auto& row : game.ListCellMap)
        for (const CellLane* cell : row) {
            if (cell == nullptr) continue;
            const Vec3 c = cell->Owner().Position();
            const Vec3 finger{c.x - hang.x, c.y - hang.y - game.spaceTouchY + camY, c.z};
            out.BeginObject().Key("row").Int(cell->x).Key("col").Int(cell->y).Key("at");
            map.Point(out, ScreenOf(*cam, c));
            out.Key("drop");
            map.Point(out, ScreenOf(*cam, finger));
            out.EndObject();
        }
    out.EndArray();

    out.Key("tray").BeginArray();
    for (size_t i = 0; i < game.BottomCell.size(); ++i) {
        out.BeginObject().Key("slot").Int(static_cast<int64_t>(i)).Key("at");
        map.Point(out, ScreenOf(*cam, game.BottomCell[i]->Owner().Position()));
        out.EndObject();
    }
    out.EndArray();

    out.Key("buttons").BeginArray();
    for (const Object* root : world.Roots()) WriteButtons(out, *root, "", map);
    out.EndArray();
    world.SetScreenSize(oldWidth, oldHeight);
}

}  // namespace

void RegisterWhereCommand(SimDriver& driver) {
    SimDriver* d = &driver;
    driver.Register("where", [d](const SimCommand& c, JsonWriter& o) { Where(*d, c, o); });
}

}  // namespace hexolo
