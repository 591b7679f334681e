/*
 * Connects the board code to one level controller through the BoardHost interface. Board pieces
 * ask for tiles, materials and sounds here and report score and obstacle changes back, without
 * needing the controller's type. The class keeps no state but a reference, so the controller must
 * outlive it, and each answer reflects the controller's fields at the time of the call.
 */
#pragma once

#include "board/BoardHost.h"
#include "play/GameController.h"

namespace hexolo {

// The level controller's side of the board interface: pools, looks, score and sounds, each
// forwarded to the controller or the controllers around it.
class GameController::Host : public BoardHost {
  public:
    explicit Host(GameController& game) : game_(game) {}

    CellHexa* GetACellHexa(int32_t ColorId, Object* parent) override;
    Pencil* GetAPencil(int32_t ColorId, Object* parent) override;
    CellIce* GetACellIce(Object* parent) override;
    CellWood* GetACellWood(Object* parent) override;
    Object* FreeCellParent() override { return game_.FreeCellParent; }
    void TileWentInactive(CellHexa& tile) override { game_.Pools.NoteInactiveTile(tile); }
    const Materials& GetMaterialFromColor(int32_t ColorId) override;
    Color GetListColor(int32_t ColorId) override;
    MaterialRef MaterialActiveLane() override { return game_.MaterialActiveLane; }
    MaterialRef MaterialDeactiveLane() override { return game_.MaterialDeactiveLane; }
    MaterialRef MaterialTutorial() override { return game_.MaterialTutorial; }
    MaterialRef MaterialLock() override { return game_.MaterialLock; }
    Object* ParentCell() override { return game_.ParentCell; }
    bool HasLevelGenerator() override { return game_.LevelGeneratorPresent; }
    Vec3 FillScorePosition() override;
    // May open locks and even end the level before it returns.
    void SetTextScore() override { game_.SetTextScore(); }
    void ShowEffectPencil() override { game_.ShowEffectPencil(); }
    // The delta is added as it comes, so a removal is passed as a negative number: a count of 3
    // with -1 becomes 2.
    void ChangeCountIce(int32_t delta) override { game_.CountIce += delta; }
    void ChangeCountWood(int32_t delta) override { game_.CountWood += delta; }
    void PlaySoundKetHop() override;
    void PlaySoundFinish() override;
    void PlaySoundIceBreak() override;
    void PlaySoundWoodBreak() override;
    void ShowRewarded(std::function<void()> onReward) override;

  private:
    GameController& game_;
};

}  // namespace hexolo
