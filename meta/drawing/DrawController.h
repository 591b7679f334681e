#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/ui/Panel.h"
#include "meta/drawing/PictureCatalogue.h"

namespace hexolo {

class Button;
class DrawComplete;
class DrawPen;
class Image;
class Object;
class PictureDraw;
class RectTransform;
class Text;
class TextEffectDraw;
class World;

// The drawing screen: while the draw button is held, the pen colours the shown picture part by
// part and pencils are spent, one per point; a finished picture pays 25 coins and opens the next.
//
// Points are spent in memory and stored, with the pencil balance, in one batch whenever drawing
// stops: on release, when the pencils run out, when the picture is finished, and when the screen
// goes away or the app leaves the foreground. A finished picture stores its points, opens the next
// picture (only when it is the open one) and is paid in that same batch.
class DrawController : public Panel {
  public:
    static constexpr int32_t AddCoin = 25;  // paid for a finished picture
    static constexpr float FadeTime = 0.2f;
    static constexpr float SpeedUp = 0.05f;  // TimeScale gained per second of holding
    static constexpr float TextDrawPressedY = 22;
    static constexpr float TextDrawReleasedY = 49;
    static constexpr float FirstNoPointDelay = 1;  // seconds before the first run-out goes home
    static constexpr const char* FirstNoPointKey = "FirstNoPointDraw";

    // How the draw button looks.
    struct ButtonLook {
        std::string Sprite = "rounded";
        Color Tint = Color::White();
    };

    static DrawController* Instance;

    bool IsHold = false;
    PictureDraw* Picture = nullptr;
    std::vector<PictureDraw*> ListPicture;
    Text* TextPencil = nullptr;
    DrawPen* Pen = nullptr;
    Button* ButtonDraw = nullptr;
    Image* ImageButton = nullptr;
    ButtonLook SpritePress, SpriteUnPress, SpriteDisable;
    Object* TextDraw = nullptr;  // the draw button's label; it sinks while pressed
    DrawComplete* Complete = nullptr;
    int32_t countSub = 0;  // points spent since the button was pressed
    float TimeScale = 1;
    float minScale = 1.5f;  // the speed cap
    Object* ParticleDraw = nullptr;
    Object* ParticleDone = nullptr;
    Object* CountFill = nullptr;  // the percent tag on the part being coloured
    Text* TextCountFill = nullptr;
    Text* TextProcess = nullptr;           // the whole picture's percent
    RectTransform* FillProcess = nullptr;  // and as a bar: its width is the share coloured
    std::function<TextEffectDraw*(World&, Object* parent)> TextPrefab;
    Object* ParentTextEffect = nullptr;
    std::vector<TextEffectDraw*> TextEffects;
    // Opens the information page of a finished picture (its id); set by the scene.
    std::function<void(int32_t idPicture)> OpenInfoPage;

    DrawController();
    ~DrawController() override;

    void Show(int32_t IndexPicture);
    void OnButtonClose();
    void PointDown();
    void PointUp();
    // One point spent: the picture's points up, a pencil down (in memory until stored).
    void UsedPencilCollect();
    // Pencils the hold in progress has spent in memory: the stored balance is this much higher
    // until drawing stops and stores both.
    int32_t UnsavedPencils() const { return IsHold ? countSub : 0; }
    void StopDraw();
    void SaveCurrentPoint();
    TextEffectDraw* GetATextEffect();
    // After `delay` seconds: fade out, then the action.
    void Hide(float delay, std::function<void()> actionDone);
    // After `delay` seconds: leave for the home screen.
    void DelayHide(float delay);

    // A part was coloured: its effect plays where its percent tag sits.
    void PlayPartDone(RectTransform* art, PicturePoint at);

    void Update(float dt) override;
    void OnDisable() override;
    void OnPause() override;
    void OnQuit() override;

  private:
    // Drawing ended by itself: the picture is finished or the pencils ran out.
    void StopHolding();
    // Pays for and opens past the finished picture; runs inside the store batch.
    void FinishPicture();
    void ShowButtonLook(const ButtonLook& look);
    void ShowIdleButton();
    void MoveTextDraw(float y);
    void ShowProcess();
    void ShowHome();
    Routine HideLater(float delay, std::function<void()> actionDone);
    int32_t Pencils() const;
};

}  // namespace hexolo
