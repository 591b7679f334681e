#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "meta/drawing/PictureCatalogue.h"
#include "meta/drawing/PointDraw.h"

namespace hexolo {

class Image;
class Object;
class PictureDraw;
class Text;

// One part of a picture: its image fills along its scan direction while the pen sweeps its
// path line by line, one pencil spent every TimePerPoint seconds of drawing.
//
// The part never takes more points than it has (CurrentPoint stays at or below CheckPoint), no
// point is coloured without a pencil, and the pen's line never leaves its path. A part without
// points counts as complete.
class ItemDraw : public Component {
  public:
    // Drawing time per point of a part whose data gives none.
    static constexpr float DefaultTimePerPoint = 0.05f;

    PicturePoint PointShowDrawPercent;  // where the percent tag sits while this part is coloured
    Image* ImageFill = nullptr;
    float TimePerPoint = 0;  // drawing seconds per point
    int32_t TotalPoint = 0;
    int32_t CheckPoint = 0;   // the picture's points once this part is done
    float TimePlusPoint = 0;  // towards the next point
    float TimePlus = 0;       // on the current pen line
    float TimePlusTotal = 0;  // on this part
    float TimeFinish = 0;     // of the whole part
    float TimePerFloor = 0;   // per pen line
    bool IsMove = false;      // being drawn now
    int32_t Index = 0;        // first point of the current pen line; always even
    std::vector<PointDraw> ListPoint;

    PictureDraw* Picture = nullptr;  // the picture this part belongs to (an ancestor)

    // Takes the part's budget, timings and pen path.
    void Setup(const ItemData& data);

    // Restores a partly drawn part from the picture's points; the percent tag of the drawing
    // screen (onDrawScreen) or of the home screen shows its progress.
    void SetDraw(bool onDrawScreen, int32_t currentPoint);
    // Complete: filled, not moving.
    void DoneDraw();
    // Untouched: empty, the pen at the start of its path.
    void ResetDraw();

    // Whether this part has no points and so is complete from the start.
    bool Empty() const { return TotalPoint <= 0; }
    bool Complete() const { return Empty() || TimePlusTotal >= TimeFinish; }
    // Points of this part already coloured at `currentPoint` of the picture, 0..TotalPoint.
    int32_t PointsDone(int32_t currentPoint) const;
    // Where the pen is on the current line.
    PicturePoint PenPoint() const;

    void Update(float dt) override;

  private:
    // One frame of drawing at `step` seconds (dt times the drawing speed).
    void Draw(float step);
    // The pen's line and time on it for `time` seconds of drawing on this part.
    void PlacePen(float time);
    // The tag shows `points` of this part as a whole percent.
    void ShowPercent(Object* tag, Text* label, int32_t points) const;
    void ShowFill();
};

}  // namespace hexolo
