#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hexolo {

// data/pictures/pictures.txt verbatim, embedded by the build (generated source).
extern const char kPictureCatalogueText[];

// Where a part's fill starts, numbered as the authoring tool picks them: horizontal pen lines from
// the top or the bottom, vertical ones from the right or the left.
enum class ScanDirection { TOP = 0, BOTTOM = 1, RIGHT = 2, LEFT = 3 };

// A point or size in the picture's viewBox units (origin top left, y down).
struct PicturePoint {
    float x = 0;
    float y = 0;
};

// One part of a picture, coloured after the parts before it.
struct ItemData {
    std::string Name;
    int32_t TotalPoint = 0;  // pencils this part costs
    int32_t CheckPoint = 0;  // pencils spent on the picture when this part is done
    ScanDirection Scan = ScanDirection::TOP;
    float TimeFinish = 0;  // seconds of drawing for the whole part
    PicturePoint PointShowDrawPercent;
    // Bounding box of the part's visible area: the fill amount runs across it along Scan.
    PicturePoint RectMin;
    PicturePoint RectMax;
    // Pen path: two points per scan line, in drawing order; always an even count, at least two.
    std::vector<PicturePoint> ListPoint;

    float TimePerPoint() const { return TimeFinish / static_cast<float>(TotalPoint); }
    float TimePerFloor() const { return TimeFinish / static_cast<float>(ListPoint.size()) * 2; }
};

// One picture of the collection.
struct PictureData {
    int32_t IdPicture = 0;
    std::string NamePicture;
    std::string File;  // the SVG in data/pictures the parts come from
    int32_t MaxPoint = 0;
    std::vector<ItemData> items;
};

// Reads the whole picture catalogue (format in scripts/gen-pictures). Pictures must be numbered
// 0, 1, ... in order and every part's points must add up to its picture's MaxPoint. Anything
// malformed gives nullopt and, when asked, the reason with its line number.
std::optional<std::vector<PictureData>> ParsePictureCatalogue(std::string_view text,
                                                              std::string* error = nullptr);

}  // namespace hexolo
