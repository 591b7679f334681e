#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace hexolo {

// The result screen after a level. For now it records what it was shown for and passes its
// buttons on to the level; rewards and the revive offer come with the screen itself.
class ResultController : public Component {
  public:
    static ResultController* Instance;

    bool IsWin = false;
    int32_t CountShow = 0;

    ResultController();
    ~ResultController() override;

    void Show(bool isWin);
    void NextLevel();   // win panel: on to the next level
    void SaveLife();    // revive: resume play and give back the life of the loss
    void ResetLevel();  // restart with no lives check

  private:
    void Close();
};

}  // namespace hexolo
