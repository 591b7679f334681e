#pragma once

#include <cstdint>
#include <functional>

#include "engine/math/Vector.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"

namespace hexolo {

class Object;
class CellHexa;
class Pencil;
class CellIce;
class CellWood;
struct Materials;

// What the board's cells, tiles, covers and pencils need from the level controller and the
// controllers around it. The board never includes play/: the level controller implements this
// and sets Instance when it is created. Every call is made on the main thread.
class BoardHost {
  public:
    // Set by the implementer (the level controller, or a test host); null before that.
    static BoardHost* Instance;

    virtual ~BoardHost() = default;

    // --- Pools and templates ---------------------------------------------------------------
    // A tile under `parent`, active and coloured with GetMaterialFromColor(ColorId): the first
    // live pooled tile parked under FreeCellParent(), else a new one appended to the pool.
    virtual CellHexa* GetACellHexa(int32_t ColorId, Object* parent) = 0;
    // A pencil under `parent`: the first pooled one parked and inactive, else a new one. The
    // pencil colours itself when its flight starts.
    virtual Pencil* GetAPencil(int32_t ColorId, Object* parent) = 0;
    // Always new covers from their templates (no pooling).
    virtual CellIce* GetACellIce(Object* parent) = 0;
    virtual CellWood* GetACellWood(Object* parent) = 0;
    // The holder where idle tiles and pencils are parked.
    virtual Object* FreeCellParent() = 0;
    // A tile went inactive (as it does when parked), so the pool can hand it out again.
    virtual void TileWentInactive(CellHexa& /*tile*/) {}

    // --- Colours and looks -----------------------------------------------------------------
    // ListCellMaterial[ColorId]: one material per tile mesh slot (slot 2 also colours pencils).
    virtual const Materials& GetMaterialFromColor(int32_t ColorId) = 0;
    // ListColor[ColorId]: the highlight tint of a cell under a dragged stack.
    virtual Color GetListColor(int32_t ColorId) = 0;
    // The four base-plate looks. MaterialActiveLane is one shared material tinted before use.
    virtual MaterialRef MaterialActiveLane() = 0;
    virtual MaterialRef MaterialDeactiveLane() = 0;
    virtual MaterialRef MaterialTutorial() = 0;
    virtual MaterialRef MaterialLock() = 0;

    // --- Board and score -------------------------------------------------------------------
    // The board holder (ParentCell); lock and watch icons counter its rotation.
    virtual Object* ParentCell() = 0;
    // True while the level generator tool is present: icons then stay as they are.
    virtual bool HasLevelGenerator() = 0;
    // World position of the score bar (FillScore), where pencils fly to.
    virtual Vec3 FillScorePosition() = 0;
    // Score display refresh, lock opening and win detection; called as each pencil lands.
    virtual void SetTextScore() = 0;
    // Copies the particle template under its own holder and plays it (a pencil has landed).
    virtual void ShowEffectPencil() = 0;
    // The level's count of closed ice / wood cells changes by `delta` (an opened cell gives -1).
    virtual void ChangeCountIce(int32_t delta) = 0;
    virtual void ChangeCountWood(int32_t delta) = 0;

    // --- Sounds ----------------------------------------------------------------------------
    virtual void PlaySoundKetHop() = 0;  // a tile flip begins
    virtual void PlaySoundFinish() = 0;  // a pencil lands
    virtual void PlaySoundIceBreak() = 0;
    virtual void PlaySoundWoodBreak() = 0;

    // --- Advertisements --------------------------------------------------------------------
    // Requests a rewarded advertisement. `onReward` runs on the main thread only if the reward
    // is granted; a refused, failed or cancelled advert never calls it.
    virtual void ShowRewarded(std::function<void()> onReward) = 0;
};

}  // namespace hexolo
