#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "board/DataHexa.h"
#include "board/TypeLane.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"

namespace hexolo {

class Object;
class MeshRenderer;
class CellHexa;
class CellLabel;
class CellWood;

// One board cell or tray slot: its stack as runs (DataCell) and as tile objects
// (ListHexaObject), its state and obstacle counters. Data and tiles are changed separately: the
// callers change the runs first, then ask for the tile moves with delays.
class CellLane : public Component {
  public:
    // Spacing of tiles in a stack, along the holder's local -z (toward the viewer).
    static constexpr float TileSpacing = 0.0025f;
    // How much further toward the viewer a tile's ice cover sits than the tile.
    static constexpr float IceOffset = 0.0005f;
    // Where a cell's wood cover sits, along the cell's local +z.
    static constexpr float WoodOffset = 0.015f;
    // Launch point of a pencil along the holder's local +z (just under the plate).
    static constexpr float PencilStartDepth = 0.04f;
    static constexpr float GlideTime = 0.1f;    // pick-up and drop glides
    static constexpr float LiftHeight = 0.01f;  // picked stack rises this far up the carrier
    static constexpr float HideDistance = 50.f;
    static constexpr float HideTime = 0.2f;

    hexolo::TypeLane TypeLane = hexolo::TypeLane::DEFAULT;
    int32_t x = 0;  // row
    int32_t y = 0;  // column
    std::vector<DataHexa> DataCell;
    MeshRenderer* LaneObject = nullptr;
    std::vector<CellHexa*> ListHexaObject;
    Object* HexaObject = nullptr;
    Object* MoveObject = nullptr;
    Vec3 FirstPos;
    int32_t CountLock = 0;
    int32_t CountWood = 0;
    int32_t CountIce = 0;
    std::string DefaultData;
    CellLabel* TextCountLock = nullptr;
    Object* ObjectLock = nullptr;
    Object* ObjectWatch = nullptr;
    CellWood* Wood = nullptr;

    // Receivers of HideCell's fade ("ChangeAlpha") and its end ("HideDone"); bound by the scene.
    std::function<void(float)> OnChangeAlpha;
    std::function<void()> OnHideDone;

    // --- Data and tiles --------------------------------------------------------------------
    void ClearData();
    void Show();
    void ShowSpawn();
    const DataHexa* GetDataHexaTop() const;
    DataHexa* GetDataHexaTop();
    void AddHexaTop(const CellLane* CellFrom);
    void RemoveDataHexaTop();
    // The tile objects of the top run, bottom first; empty when the cell has none.
    std::vector<CellHexa*> GetHexaTop() const;
    static Vec3 GetPositionInLane(int32_t index);
    int32_t TileCount() const;  // tiles in DataCell

    // --- Tile moves ------------------------------------------------------------------------
    void MoveHexaTop(CellLane* CellFrom, float TimeDelay);
    void MoveObjectHexaToFree(int32_t IndexInLane, int32_t ColorId, float TimeDelay);
    void MoveUpWhenTouch(const Vec3& StartPos);
    void MoveBackCell();
    void HideCell(float timeDelay);

    // --- Plate looks -----------------------------------------------------------------------
    void ActiveLane(int32_t ColorId);
    void DeactiveLane();
    void LockLane();
    void TutorialLane();

    // --- States and obstacles --------------------------------------------------------------
    void SetDefaultLane(std::string_view data);
    void SetWatch();
    void SetLock(int32_t Lock, std::string_view data);
    void SetIce(int32_t Count, std::string_view data);
    void SetWood(int32_t Count);
    void SetIceFromCreateLevel(int32_t Count);
    void UnlockIce(float TimeDelay);
    void UnlockWood(float TimeDelay);
    void WatchToUnlock();

    void Update(float dt) override;

  private:
    void AppendStackText(std::string_view data);
    void SetIcons(bool watch, bool lock);
    void SetPlate(const MaterialRef& material);
    // Brings the tile count in line with DataCell and lays the tiles out.
    void LayOut(bool dropSurplus);
    void DestroyIceCovers();
};

}  // namespace hexolo
