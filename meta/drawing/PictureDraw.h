#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace hexolo {

class Button;
class Image;
class ItemDraw;
class Object;
class RectTransform;
class Text;

// One picture of the collection, as the home carousel or the drawing screen shows it. Both sets
// read and write the same stored points ("PointPicture" + IdPicture).
//
// Stored points are clamped on load to 0..MaxPoint; a picture below the open one counts as
// finished whatever its stored points, and the open one as unfinished, so that a picture is
// finished (and paid) exactly once.
class PictureDraw : public Component {
  public:
    static constexpr const char* PointKey = "PointPicture";
    // The draw button pulses for the shown picture from this many pencils on.
    static constexpr int32_t PulsePencils = 200;
    static constexpr float PulseScale = 0.42f / 0.39f;
    static constexpr float PulseTime = 0.2f;

    int32_t IdPicture = 0;
    std::string NamePicture;
    int32_t CurrentPoint = 0;
    int32_t MaxPoint = 0;
    std::vector<ItemDraw*> items;  // in colouring order
    bool OnDrawScreen = false;     // the drawing screen's set, else the home carousel's

    Text* TextName = nullptr;
    Button* ButtonDraw = nullptr;
    Object* ButtonFace = nullptr;  // what the draw button shows; it pulses
    Object* Lock = nullptr;
    Object* Lock2 = nullptr;
    Button* ButtonInfo = nullptr;
    RectTransform* Art = nullptr;  // the picture's square: parts, pen and percent tag sit on it
    Image* ImageOutline = nullptr;
    Image* ImageDone = nullptr;

    // The draw button's pulse.
    bool IsScaleUp = false;
    float TimePlus = 0;
    float TimeWait = 0;

    // Home carousel: reloads the progress; the draw button while unfinished, else the info
    // button; locked pictures show their overlays.
    void Show();
    // Drawing screen: the same, without the picture's own buttons.
    void ShowOnDraw();
    void Hide();
    void SaveCurrentPoint();
    void OnButtonDraw();
    void ShowInfo();

    bool IsFinished() const { return CurrentPoint >= MaxPoint; }
    bool IsLocked() const;
    // The part being coloured: the first whose points are not all in. Null when finished.
    ItemDraw* CurrentPart() const;
    // The finished look: every part filled and the finished picture on top.
    void ShowFinished();
    // Reads the stored points, clamped, and what the open picture says of them.
    int32_t LoadPoints() const;

    void Update(float dt) override;

  private:
    void Load();
    void ShowParts();
    void Pulse(float dt);
    void StopPulse();
};

}  // namespace hexolo
