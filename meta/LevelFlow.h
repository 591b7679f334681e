#pragma once

namespace hexolo {

// What the result screen asks of the level controller, which lives above meta/ and implements
// this. Instance is set by the implementer; null before that.
class LevelFlow {
  public:
    static LevelFlow* Instance;

    virtual ~LevelFlow() = default;
    virtual void NextLevel() = 0;
    virtual void RestartLevel() = 0;
    // Revive after a loss: clears room on the board and resumes play.
    virtual void SaveLife() = 0;
};

}  // namespace hexolo
