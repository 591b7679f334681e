#pragma once

#include <cstdint>
#include <functional>

#include "engine/ui/Panel.h"

namespace hexolo {

class Button;
class Object;
class Text;

// The result screen after a level: the win panel pays the rewards; a loss first offers a
// revive, then the lose panel with restart and home.
class ResultController : public Panel {
  public:
    static constexpr float FadeTime = 0.3f;
    static constexpr int32_t WinCoins = 5;
    static constexpr int32_t WinPiggyCoins = 15;
    static constexpr int32_t ReviveCost = 100;
    static constexpr int32_t AdvertCoins = 5;

    static ResultController* Instance;

    Object* ObjectWin = nullptr;
    Object* ObjectLose = nullptr;
    Object* ObjectSaveLife = nullptr;
    Button* ButtonAddCoin = nullptr;  // an advert for 5 coins
    Text* TextCollectPen = nullptr;
    Text* TextCollectPen2 = nullptr;
    Button* ButtonSaveLife = nullptr;  // revive for coins
    bool IsWin = false;
    int32_t CountShow = 0;

    ResultController();
    ~ResultController() override;

    void Update(float dt) override;

    // The win's rewards: coins, piggy coins and the score in pencils. Paid with the level's
    // advance, when the level is won; the screen only shows them.
    static void PayWin(int32_t score);

    void Show(bool isWin);
    void Hide(std::function<void()> actionDone = {}) override;
    void NextLevel();   // win panel: on to the next level
    void ResetLevel();  // restart with no lives check and no advert
    void SaveLife();    // revive: resume play and give back the life of the loss
    void SaveLifeByCoin();
    void SaveLifeByWatch();
    void CloseSaveLife();  // decline the revive: the lose panel
    void CloseRestart();   // back from the lose panel to the offer
    void OnButtonRestart();
    void OnButtonHome();
    void WatchAddCoin();

  private:
    void ReportTournamentScore();
    // Gone at once, no fade.
    void Close();
    void ShowPanels(bool win, bool lose, bool saveLife);

    bool scoreReported_ = false;
};

}  // namespace hexolo
