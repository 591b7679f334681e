#pragma once

#include <cstdint>
#include <functional>

namespace hexolo {

// What the home and result screens ask of the level controller, which lives above meta/ and
// implements this. Instance is set by the implementer; null before that.
class LevelFlow {
  public:
    static LevelFlow* Instance;
    // The last level index: its number (index + 1) still fits the level counter.
    static constexpr int32_t MaxLevel = INT32_MAX - 1;

    virtual ~LevelFlow() = default;
    // Starts the level (0-based); a saved level of that index resumes.
    virtual void ShowLevel(int32_t level) = 0;
    virtual void NextLevel() = 0;
    virtual void RestartLevel() = 0;
    // Revive after a loss: clears room on the board and resumes play.
    virtual void SaveLife() = 0;
    // Keeps or drops the saved level.
    virtual void SetCache(bool cache) = 0;
    // Hides the in-level screen; with no action the home screen comes back.
    virtual void HideCanvas(std::function<void()> actionDone) = 0;
    // The level about to be played or being played, 0-based.
    virtual int32_t LevelIndex() const = 0;
    // The running (or just finished) level's score.
    virtual int32_t LevelScore() const = 0;
};

}  // namespace hexolo
