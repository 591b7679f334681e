#pragma once

#include "play/GameController.h"
#include "services/ads/PluginController.h"

namespace hexolo {

// The merge resolution's view of the running level. A separate class because the level's
// fields (CurrentScore, TargetScore, CountIce, CountWood) share the names of its methods.
class GameController::MergeHost : public MergeContext {
  public:
    explicit MergeHost(GameController& game) : game_(game) {}
    const CellGrid& Board() const override { return game_.ListCellMap; }
    int32_t AlgorithmType() const override {
        return PluginController::Instance ? PluginController::Instance->algorithm_type : 0;
    }
    void SetScore(int32_t AddScore) override { game_.SetScore(AddScore); }
    int32_t CurrentScore() const override { return game_.CurrentScore; }
    int32_t TargetScore() const override { return game_.TargetScore; }
    int32_t CountIce() const override { return game_.CountIce; }
    int32_t CountWood() const override { return game_.CountWood; }
    void ShowClear(const CellLane& cell, int32_t colorId, int32_t count, float delay) override {
        game_.ShowClear(cell, colorId, count, delay);
    }

  private:
    GameController& game_;
};

}  // namespace hexolo
