#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Panel.h"

namespace hexolo {

class Button;
class Image;
class NoticeIcon;
class Object;
class PagedScroll;
class PictureDraw;
class Text;

// The home screen: the level about to be played, the picture carousel, the lives board, the
// feature buttons with their badges and rings, and the way into the level.
class HomeController : public Panel {
  public:
    static constexpr int32_t CollectionSize = 30;      // pictures the collection ring counts
    static constexpr int32_t DrawNoticePencils = 200;  // the colouring badge needs more than this
    static constexpr int32_t FirstDrawPencils = 100;
    static constexpr float FadeTime = 0.2f;

    static HomeController* Instance;

    std::vector<PictureDraw*> ListPicture;  // the carousel's pictures; position = id
    int32_t IndexPicture = 0;               // the picture the carousel shows
    int32_t UnlockPicture = 0;              // finished pictures = the one open for colouring

    Text* TextProcess = nullptr;
    Text* TextLevel = nullptr;
    Button* ButtonNext = nullptr;
    Button* ButtonPrev = nullptr;
    Object* TopPanel = nullptr;
    Object* BottomPanel = nullptr;
    Object* ListButton = nullptr;
    Object* BoardHeart = nullptr;
    Text* TextHeart = nullptr;      // on the lives board: the count
    Text* TextHeartTime = nullptr;  // on the lives board: full, unlimited or the next refill
    Text* TextPencil = nullptr;
    Text* TextCoin = nullptr;
    Object* CoinIcon = nullptr;  // where coins won on the home screen fly to
    PagedScroll* ScrollSnapRect = nullptr;
    NoticeIcon* NoticeSpin = nullptr;
    NoticeIcon* NoticeStreak = nullptr;
    NoticeIcon* NoticeDraw = nullptr;
    NoticeIcon* NoticeCollection = nullptr;
    NoticeIcon* NoticeDailyReward = nullptr;
    Image* FillSpin = nullptr;
    Image* FillStreak = nullptr;
    Image* FillCollection = nullptr;
    Object* CountFill = nullptr;
    Text* TextCountFill = nullptr;
    int32_t CountShow = 0;

    HomeController();
    ~HomeController() override;

    // The app's start-up: the very first start goes straight into the current level, later
    // starts show the home screen.
    void Launch();

    // game is 1 when coming back from a level, else 0.
    void Show(int32_t game);
    void Hide(std::function<void()> actionDone = {}) override;
    void DoneShow() override;
    void Update(float dt) override;

    void OnButtonPlay();
    void OnButtonHeart();
    void OnButtonCollection();
    void OnButtonStreak();
    void OnButtonSpin();
    void OnButtonDailyReward();
    void ShowDraw(int32_t index);
    void IncreaseUnlockPicture();
    void NextPicture();
    void PrevPicture();
    // The carousel reached a page.
    void OnPageChanged(int32_t page);
    void ShowIndexPicture();
    void CheckButton();
    void SetFillSpin(float amount);
    void SetFillStreak(float amount);
    void SetFillCollection(float amount);

    int32_t PictureCount() const { return static_cast<int32_t>(ListPicture.size()); }
    // The page the carousel rests on: the open picture, or the last when all are finished.
    int32_t HomePage() const;
    // "37%": a whole percent of points coloured, 0 without points.
    static std::string PercentText(int32_t currentPoint, int32_t maxPoint);

  private:
    void ReadPictures();
    void MoveDrawNotice();
    void ShowTextProcess();
    void ShowLabels();
    void ShowLives();
    void SetFeaturesShown(bool shown);
    // Leaves the home screen for the current level.
    void PlayLevel();
    int32_t CurrentLevel() const;
};

}  // namespace hexolo
