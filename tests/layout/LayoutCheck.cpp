/*
 * Finds layout faults on a running screen and returns them as text, with an empty list meaning
 * none were found. CheckLayout turns the UI draw list into entries with a kind and a screen box,
 * dropping what later layers hide, then looks for entries off screen, overlaps and wrapped lone
 * words. CheckBoardInView projects the meshes of the board and tray cells through the main camera
 * and compares them with the safe area, with those UI entries and with each other. Both read the
 * world as it stands and step no frame.
 */
#include "tests/layout/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "board/CellLane.h"
#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiDrawList.h"
#include "play/GameController.h"

namespace hexolo::testing {

namespace {

// The kind decides which rules apply: Other (panels, art) may leave the safe area and is left out
// of the overlap check.
enum class Kind { Control, Text, Icon, Other };

struct Entry {
    Kind Type = Kind::Other;
    // Borrowed from the world, so entries are valid only while its objects live; findings keep
    // text instead.
    const Object* Source = nullptr;
    UiRect Box;  // on screen, round the turned shape
    std::string Label;
    UiRect Shape;        // before its turn about its centre (UiDrawItem::Rect)
    float Rotation = 0;  // degrees counter-clockwise
};

std::string PathOf(const Object* o) {
    std::string path;
    // Climbs from the object to its root and puts each name in front; null gives an empty path.
    for (; o != nullptr; o = o->Parent()) path = "/" + o->Name + path;
    return path;
}

std::string Describe(const Entry& e) {
    std::ostringstream s;
    s << PathOf(e.Source);
    if (!e.Label.empty()) s << " \"" << e.Label << "\"";
    s << " [" << std::lround(e.Box.X) << "," << std::lround(e.Box.Y) << " "
      << std::lround(e.Box.Width) << "x" << std::lround(e.Box.Height) << "]";
    return s.str();
}

UiRect Bounds(const UiDrawItem& item) {
    // Starts from a real corner, not from zero, which would stretch the box to the screen's
    // origin. The clip may leave nothing, and VisibleEntries skips such a box.
    Vec2 lo = item.Corners[0], hi = item.Corners[0];
    for (const Vec2& c : item.Corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    UiRect box = UiRect::FromMinMax(lo, hi);
    return item.Clipped ? box.Intersect(item.Clip) : box;
}

// The glyphs of a run fill about the middle of its line box.
UiRect GlyphBox(UiRect box) {
    // Takes 15% off the bottom and the top: a 40 px line loses 6 px at each end and keeps 28, so
    // closely set lines do not count as overlapping.
    const float cut = box.Height * 0.15f;
    box.Y += cut;
    box.Height -= 2 * cut;
    return box;
}

Vec2 Turn(Vec2 p, float degrees) {
    // Positive degrees turn counter-clockwise: (1, 0) by 90 becomes (0, 1).
    const float a = degrees * 3.14159265f / 180.f, c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// The shape in a frame turned back by `degrees` about the screen's origin.
UiRect Unturned(const UiRect& shape, float degrees) {
    // Only the centre has to be turned, since the shape is stored as it was before its turn. Using
    // one origin for both shapes keeps their relative position.
    const Vec2 centre = Turn(shape.Center(), -degrees);
    return {centre.x - shape.Width / 2, centre.y - shape.Height / 2, shape.Width, shape.Height};
}

bool IsIcon(const Object* o) {
    // Icons are known by their object's name alone, so renaming one changes the rules it is
    // checked by.
    return o->Name == "Icon";
}

// Parts of one widget may overlap each other: one lies inside the other.
bool Nested(const Object* a, const Object* b) {
    return a == b || a->IsChildOf(b) || b->IsChildOf(a);
}

// A badge (the "!" notice, a count) sits on the corner of the widget beside it by design.
bool BadgeOn(const Object* badge, const Object* other) {
    // Climbs to the nearest badge object, starting with the entry's own. The exception covers just
    // what lies below that badge's parent; a badge over an unrelated widget is still reported.
    for (const Object* o = badge; o != nullptr; o = o->Parent())
        if (o->Name == "Notice" || o->Name == "Count")
            return o->Parent() != nullptr && other->IsChildOf(o->Parent());
    return false;
}

bool Inside(const UiRect& inner, const UiRect& outer, float slack = 0.5f) {
    return inner.X >= outer.X - slack && inner.Y >= outer.Y - slack &&
           inner.XMax() <= outer.XMax() + slack && inner.YMax() <= outer.YMax() + slack;
}

// A number or word drawn on its icon (the lives on the heart) lies wholly inside it.
bool LabelOnIcon(const Entry& a, const Entry& b) {
    // The text box is already trimmed to its glyphs here. A label that sticks out of the icon gets
    // no exception.
    if (a.Type == Kind::Text && b.Type == Kind::Icon) return Inside(a.Box, b.Box);
    if (b.Type == Kind::Text && a.Type == Kind::Icon) return Inside(b.Box, a.Box);
    return false;
}

bool Overlap(const UiRect& a, const UiRect& b, float tolerance) {
    const UiRect i = a.Intersect(b);
    // The shared area must exceed the tolerance both ways, so touching edges and long thin slivers
    // do not count.
    return i.Width > tolerance && i.Height > tolerance;
}

// Widgets turned alike (the items on a wheel) are compared in their own frame, not by the boxes
// round them.
bool Overlap(const Entry& a, const Entry& b, float tolerance) {
    // Two 100 px squares turned 45 degrees, with centres 100 px apart in both x and y, have 141 px
    // boxes that overlap by 41 px each way. In their own frame the centres are 141 px apart along
    // one axis, so they are clear of each other. When the angles differ, or there is no turn, the
    // boxes decide.
    if (!Overlap(a.Box, b.Box, tolerance)) return false;
    if (std::abs(a.Rotation - b.Rotation) > 0.5f || std::abs(a.Rotation) < 0.5f) return true;
    return Overlap(Unturned(a.Shape, a.Rotation), Unturned(b.Shape, b.Rotation), tolerance);
}

std::vector<Entry> VisibleEntries(World& world, const LayoutOptions& options) {
    UiDrawOptions draw;
    draw.Measurer = options.Measurer;
    const std::vector<UiDrawItem> items = CollectUiDrawItems(world, draw);
    const float screenArea =
        static_cast<float>(world.ScreenWidth()) * static_cast<float>(world.ScreenHeight());
    std::vector<Entry> shown;
    // Items come back to front, so each one can hide only what is already in the list.
    for (const UiDrawItem& item : items) {
        if (item.Source == nullptr) continue;
        const UiRect box = Bounds(item);
        if (box.Width <= 0 || box.Height <= 0) continue;
        if (item.Type == UiDrawItem::Kind::Quad && item.Tint.a >= 0.5f &&
            box.Width * box.Height >= 0.95f * screenArea) {
            // A dimming layer of half opacity is enough, and it is not entered itself. On a
            // 1080x1920 screen it must cover at least 1969920 square pixels.
            shown.clear();  // everything under a full-screen layer is hidden
            continue;
        }
        // An opaque panel (a message over a screen) hides what lies under it.
        if (item.Type == UiDrawItem::Kind::Quad && item.Tint.a >= 0.9f &&
            item.Fill == FillMethod::None && item.Source->GetComponent<Button>() == nullptr &&
            !IsIcon(item.Source))
            std::erase_if(shown, [&](const Entry& e) {
                // Any shared area drops the whole earlier entry, except the panel's own ancestors
                // and descendants. Buttons, icons and partly filled images do not hide others, so
                // overlaps with them stay in the list to be reported.
                return Overlap(e.Box, box, 0) && !Nested(e.Source, item.Source);
            });
        Entry e;
        e.Source = item.Source;
        e.Box = box;
        e.Shape = item.Rect;
        e.Rotation = item.Rotation;
        // The order matters: a text item stays Text even if its object also has a Button, and a
        // button named "Icon" counts as a control.
        if (item.Type == UiDrawItem::Kind::Text) {
            e.Type = Kind::Text;
            e.Box = GlyphBox(box);
            e.Shape = GlyphBox(item.Rect);
            e.Label = item.Text;
        } else if (const Button* b = item.Source->GetComponent<Button>(); b != nullptr) {
            e.Type = Kind::Control;
        } else if (IsIcon(item.Source)) {
            e.Type = Kind::Icon;
        }
        shown.push_back(std::move(e));
    }
    return shown;
}

// Controls, texts and icons keep inside the safe area; panels and art only on the screen.
void CheckOnScreen(const std::vector<Entry>& shown, const UiRect& fullScreen, const UiRect& safe,
                   float tolerance, std::vector<LayoutFinding>& out) {
    for (const Entry& e : shown) {
        const UiRect& screen = e.Type == Kind::Other ? fullScreen : safe;
        // Wholly outside is parked out of sight (a pen waiting beside the screen).
        const UiRect common = e.Box.Intersect(screen);
        // Only entries that straddle the edge are reported.
        const bool away = common.Width <= 0 || common.Height <= 0;
        if (!Inside(e.Box, screen, tolerance) && !away)
            out.push_back({"off screen: " + Describe(e)});
    }
}

void CheckOverlaps(const std::vector<Entry>& shown, float tolerance,
                   std::vector<LayoutFinding>& out) {
    for (size_t i = 0; i < shown.size(); ++i) {
        const Entry& a = shown[i];
        if (a.Type == Kind::Other) continue;
        // Starts after i, so a pair is reported once and no entry meets itself.
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const Entry& b = shown[j];
            if (b.Type == Kind::Other || Nested(a.Source, b.Source)) continue;
            if (a.Type == Kind::Icon && b.Type == Kind::Icon) continue;  // stacked art
            if (BadgeOn(a.Source, b.Source) || BadgeOn(b.Source, a.Source) || LabelOnIcon(a, b))
                continue;
            if (Overlap(a, b, tolerance))
                out.push_back({"overlap: " + Describe(a) + " and " + Describe(b)});
        }
    }
}

// No paragraph of a shown text wraps its last word onto a row of its own.
void CheckLoneWords(World& world, const LayoutOptions& options, std::vector<LayoutFinding>& out) {
    UiDrawOptions draw;
    draw.Measurer = options.Measurer;
    const TextMeasurer& measurer =
        options.Measurer != nullptr ? *options.Measurer : NullTextMeasurer::Get();
    std::vector<const Text*> texts;
    for (const UiDrawItem& item : CollectUiDrawItems(world, draw)) {
        const Text* text = item.Type == UiDrawItem::Kind::Text && item.Source != nullptr
                               ? item.Source->GetComponent<Text>()
                               : nullptr;
        // The runs of one text follow each other in the list, so comparing with the last entry is
        // enough to take each text once.
        if (text != nullptr && (texts.empty() || texts.back() != text)) texts.push_back(text);
    }
    for (const Text* text : texts) {
        const RectTransform* rect = text->Rect();
        if (rect == nullptr || !text->Wrap) continue;
        TextLayoutOptions o;
        o.Wrap = true;
        o.Bold = text->Bold;
        o.BaseSize = text->FontSize;
        // The length of the transformed up axis is the canvas and object scale, so the rows break
        // at the size shown on screen.
        o.PixelScale = text->Owner().LocalToWorld().Column(1).XY().Length();
        for (const TextLine& paragraph : text->Lines()) {
            std::vector<std::string> rows;
            // Laid out one paragraph at a time, so run.Line counts rows within it and its last row
            // is the end of that paragraph.
            for (const PlacedRun& run : LayoutText({paragraph}, rect->Rect(), o, measurer)) {
                if (static_cast<size_t>(run.Line) >= rows.size())
                    rows.resize(static_cast<size_t>(run.Line) + 1);
                // Runs of different style can share a row, so their text is joined before words
                // are looked for.
                rows[static_cast<size_t>(run.Line)] += run.Text;
            }
            if (rows.size() < 2) continue;
            // Trailing spaces would hide a lone word from the search for a space. "Level complete"
            // broken into "Level" and "complete" is reported.
            std::string last = rows.back();
            while (!last.empty() && last.back() == ' ') last.pop_back();
            if (last.find(' ') == std::string::npos)
                out.push_back({"lone word: " + PathOf(&text->Owner()) + " \"" + text->GetText() +
                               "\" ends \"" + last + "\""});
        }
    }
}

}  // namespace

std::vector<LayoutFinding> CheckLayout(World& world, const LayoutOptions& options) {
    std::vector<LayoutFinding> out;
    // The first two checks share this snapshot; the lone word check collects draw items again
    // because it needs the Text components.
    const std::vector<Entry> shown = VisibleEntries(world, options);
    const UiRect screen{0, 0, static_cast<float>(world.ScreenWidth()),
                        static_cast<float>(world.ScreenHeight())};
    CheckOnScreen(shown, screen, Screen::SafeArea(world), options.Tolerance, out);
    CheckOverlaps(shown, options.Tolerance, out);
    CheckLoneWords(world, options, out);
    return out;
}

namespace {

// The screen box of every mesh at or below `root`.
bool MeshBox(const Camera& cam, const Object& root, UiRect& box) {
    bool any = false;
    Vec2 lo{}, hi{};
    std::vector<const Object*> stack{&root};
    while (!stack.empty()) {
        const Object* o = stack.back();
        stack.pop_back();
        // Skipped before its children are pushed, so an inactive object takes its whole subtree
        // with it. An invisible mesh below leaves its children in.
        if (!o->ActiveInHierarchy()) continue;
        for (const Object* c : o->Children()) stack.push_back(c);
        const MeshRenderer* r = o->GetComponent<MeshRenderer>();
        if (r == nullptr || !r->Visible || !r->MeshData) continue;
        const Mat4 m = o->LocalToWorld();
        for (const Vec3& p : r->MeshData->Positions) {
            const Vec3 s = cam.WorldToScreenPoint(m.MultiplyPoint(p));
            // The first vertex sets both ends, so the starting zeros never enter the box.
            if (!any) lo = hi = s.XY();
            lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
            hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
            any = true;
        }
    }
    box = UiRect::FromMinMax(lo, hi);
    // False means no mesh was found and the box is empty; the caller then makes no entry.
    return any;
}

}  // namespace

std::vector<LayoutFinding> CheckBoardInView(World& world, const LayoutOptions& options) {
    std::vector<LayoutFinding> out;
    const Camera* cam = world.MainCamera();
    const GameController* game = GameController::Instance;
    // Reported as a finding, because an empty list would read as a passed check.
    if (cam == nullptr || game == nullptr) return {{"no camera or level"}};
    const auto boxesOf = [&](const std::vector<const CellLane*>& cells) {
        std::vector<Entry> boxes;
        for (const CellLane* cell : cells) {
            Entry e;
            e.Source = &cell->Owner();
            if (MeshBox(*cam, cell->Owner(), e.Box)) boxes.push_back(e);
        }
        return boxes;
    };
    std::vector<const CellLane*> cells, slots;
    for (const CellLane* cell : game->BoardCells()) cells.push_back(cell);
    for (const CellLane* slot : game->BottomCell)
        if (slot != nullptr) slots.push_back(slot);
    const std::vector<Entry> board = boxesOf(cells), tray = boxesOf(slots);

    // Whatever the canvas shows short of a full-screen layer: bars, buttons, counters.
    const std::vector<Entry> shown = VisibleEntries(world, options);
    const UiRect screen = Screen::SafeArea(world);
    for (const std::vector<Entry>* part : {&board, &tray})
        for (const Entry& e : *part) {
            // Uses the half-pixel default slack and not options.Tolerance. Unlike in
            // CheckOnScreen, a cell wholly outside is reported too.
            if (!Inside(e.Box, screen)) out.push_back({"off screen: " + Describe(e)});
            // Every kind of entry counts here, panels and art included, since any of them would
            // cover the cell.
            for (const Entry& c : shown)
                if (Overlap(e.Box, c.Box, options.Tolerance))
                    out.push_back({"under the screen: " + Describe(e) + " and " + Describe(c)});
        }
    for (const Entry& t : tray)
        for (const Entry& c : board)
            if (Overlap(t.Box, c.Box, options.Tolerance))
                out.push_back({"tray on the board: " + Describe(t) + " and " + Describe(c)});
    return out;
}

}  // namespace hexolo::testing
