#pragma once

#include <functional>
#include <vector>

#include "board/BoardHost.h"
#include "board/BoardPools.h"
#include "board/Materials.h"

namespace hexolo {
class World;
}

namespace hexolo::testing {

// A board host with real pools and templates, its own board holder and parking holder, and
// counters for everything the board reports. Becomes BoardHost::Instance while it lives.
class TestBoardHost : public BoardHost {
  public:
    explicit TestBoardHost(World& world, int colours = 10);
    ~TestBoardHost() override;

    BoardPools Pools;
    std::vector<Materials> ListCellMaterial;
    std::vector<Color> ListColor;
    MaterialRef ActiveLane, DeactiveLane, Tutorial, Lock;
    Object* Board = nullptr;
    Vec3 ScoreBar{0, 4, 0};
    bool LevelGenerator = false;

    int CountIce = 0;
    int CountWood = 0;
    int TextScoreCalls = 0;
    int EffectPencilCalls = 0;
    int KetHopSounds = 0;
    int FinishSounds = 0;
    int IceBreakSounds = 0;
    int WoodBreakSounds = 0;
    // Every pencil asked for: the holder it starts from (a cell's HexaObject) and its colour.
    std::vector<std::pair<const Object*, int32_t>> PencilsAsked;
    // Rewarded adverts asked for and not yet answered; GrantRewards() answers them.
    std::vector<std::function<void()>> PendingRewards;
    void GrantRewards();

    CellHexa* GetACellHexa(int32_t ColorId, Object* parent) override;
    Pencil* GetAPencil(int32_t ColorId, Object* parent) override;
    CellIce* GetACellIce(Object* parent) override { return Pools.GetACellIce(parent); }
    CellWood* GetACellWood(Object* parent) override { return Pools.GetACellWood(parent); }
    Object* FreeCellParent() override { return Pools.FreeCellParent; }
    void TileWentInactive(CellHexa& tile) override { Pools.NoteInactiveTile(tile); }
    const Materials& GetMaterialFromColor(int32_t ColorId) override;
    Color GetListColor(int32_t ColorId) override;
    MaterialRef MaterialActiveLane() override { return ActiveLane; }
    MaterialRef MaterialDeactiveLane() override { return DeactiveLane; }
    MaterialRef MaterialTutorial() override { return Tutorial; }
    MaterialRef MaterialLock() override { return Lock; }
    Object* ParentCell() override { return Board; }
    bool HasLevelGenerator() override { return LevelGenerator; }
    Vec3 FillScorePosition() override { return ScoreBar; }
    void SetTextScore() override { ++TextScoreCalls; }
    void ShowEffectPencil() override { ++EffectPencilCalls; }
    void ChangeCountIce(int32_t delta) override { CountIce += delta; }
    void ChangeCountWood(int32_t delta) override { CountWood += delta; }
    void PlaySoundKetHop() override { ++KetHopSounds; }
    void PlaySoundFinish() override { ++FinishSounds; }
    void PlaySoundIceBreak() override { ++IceBreakSounds; }
    void PlaySoundWoodBreak() override { ++WoodBreakSounds; }
    void ShowRewarded(std::function<void()> onReward) override {
        PendingRewards.push_back(std::move(onReward));
    }
};

}  // namespace hexolo::testing
