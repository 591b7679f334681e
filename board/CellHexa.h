#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "board/ActionCellHexa.h"
#include "board/CellIce.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"

namespace hexolo {

class MeshRenderer;
class CellIce;
struct Materials;

// One tile of a stack. It runs its own queue of timed moves, one after another, from its
// per-frame update (no value animations, so queued moves cost no allocations beyond the queue).
class CellHexa : public Component {
  public:
    static constexpr float TimePerHexa = 0.1f;
    static constexpr float TimeActionFree = 0.3f;
    static constexpr float TimeActionBottomToLane = 0.15f;
    static constexpr float TimeActionLaneToLane = 0.5f;
    // Resting local rotation of a tile in its holder: its top faces the viewer.
    static constexpr Vec3 RestRotation{-90, 0, 0};
    // How far a flip's arc rises toward the viewer.
    static constexpr float ArcHeight = 0.05f;

    int32_t IndexInLane = 0;  // run number within the stack, 0 = bottom run
    int32_t ColorId = 0;
    MeshRenderer* Mesh = nullptr;
    std::deque<ActionCellHexa> ListAction;
    std::vector<ActionCellHexa> actionCellHexas;  // queue snapshot taken as each action starts
    std::optional<ActionCellHexa> CurrentAction;
    float TimeMove = 0;
    float TimeEnd = 0;
    Vec3 axis;
    Vec3 TrungGian;
    Handle<CellIce> Ice;  // the cover over this tile; it lives on the cell's holder
    // The tile pool generation that counts this tile (BoardPools); 0 before it is pooled.
    uint32_t PoolGeneration = 0;

    void Show(const Materials& mats);
    void SetMaterial(const Materials& mats);
    void SetData(int32_t color, int32_t indexInLane);
    void Hide();
    void AddAction(const ActionCellHexa& action);
    // Drops the running move and every queued one: the tile stays where it is.
    void ClearActions();
    // Total time of the running action, 0 when idle.
    float GetTimeMove() const;
    // GetTimeMove() plus the total time of every queued action.
    float GetPendingTime() const;
    bool IsIdle() const { return !CurrentAction && ListAction.empty(); }

    void Update(float dt) override;
    // Going inactive is how a tile is parked: the pool hears of it.
    void OnDisable() override;

  private:
    void BeginNextAction();
    Vec3 startScale_ = Vec3::One(), restScale_ = Vec3::One();  // of a move from the tray
    // Advances the running move; true when it has ended.
    bool Advance(float dt);
};

}  // namespace hexolo
