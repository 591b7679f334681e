// The three boosters of the level controller: their buttons, the hammer and swap modes with
// their pointer hooks, and the refresh of the tray.
#include <algorithm>

#include "board/CellHexa.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Collider2D.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "meta/settings/SettingController.h"
#include "meta/settings/SoundController.h"
#include "meta/wallet/CurrencyManager.h"
#include "play/GameController.h"
#include "play/boosters/BoosterTable.h"
#include "play/boosters/BuySkill.h"
#include "play/boosters/NotificationSkill.h"

namespace hexolo {

namespace {

// In world units, with the limit itself counted as in reach.
constexpr float kSwapReach = 0.5f;
const Vec3 kHammerScale{0.6f, 0.6f, 0.6f};
const Vec3 kHammerTilt{-50, 70, -60};
// Only the z angle turns during the swing, from the tilt's -60 to 25; x and y keep -50 and 70.
constexpr float kHammerSwingZ = 25;
constexpr float kHammerX = 0.0052f;
// Subtracted from the top tile's z, since smaller z is nearer the viewer: a top tile at -0.2 puts
// the hammer at -0.21.
constexpr float kHammerAbove = 0.01f;
constexpr float kEffectTowardViewer = 0.1f;

void PlayClick() {
    if (SoundController::Instance != nullptr) SoundController::Instance->PlaySoundClick();
}

void Haptic() {
    if (SettingController::Instance != nullptr) SettingController::Instance->Haptic();
}

// Compares pointers, so a null cell would match a null slot; CanTakeBooster tests for null before
// it asks.
bool IsTraySlot(const GameController& game, const CellLane* cell) {
    return std::find(game.BottomCell.begin(), game.BottomCell.end(), cell) != game.BottomCell.end();
}

// Ice, wood, tray slots and empty cells take neither the hammer nor the swap pick. A cell whose
// data a hammer has already taken, its tiles still waiting for the swing, counts as empty.
bool CanTakeBooster(const GameController& game, const CellLane* cell) {
    return cell != nullptr && !IsTraySlot(game, cell) && cell->TypeLane != TypeLane::ICE &&
           cell->TypeLane != TypeLane::WOOD && !cell->ListHexaObject.empty() &&
           !cell->DataCell.empty();
}

// Depth is left out because a dragged stack hangs in front of the board. A cell at (1, 1) reaches
// a probe at (1.3, 1.3), about 0.42 away, but not one at (1.4, 1.4), about 0.57 away.
bool Within(const CellLane* cell, const Vec3& probe) {
    const Vec3 at = cell->Owner().Position();
    return (Vec2{at.x, at.y} - Vec2{probe.x, probe.y}).Length() <= kSwapReach;
}

// Where the picked stack hangs: its bottom tile.
bool SwapProbe(const CellLane* picked, Vec3& probe) {
    // On false the probe is left unwritten, so callers must test the result before they read it.
    if (picked == nullptr || picked->ListHexaObject.empty()) return false;
    probe = picked->ListHexaObject[0]->Owner().Position();
    return true;
}

// The ordinary cell the picked stack would be dropped on: rows, then columns, the first in reach.
CellLane* SwapTarget(const GameController& game, const CellLane* picked, const Vec3& probe) {
    // When two cells are in reach the earlier one in the map wins, even if the later is nearer.
    // The picked cell is passed over, so a stack let go above its own place finds no target there
    // and goes back.
    for (const auto& row : game.ListCellMap)
        for (CellLane* cell : row)
            if (cell != nullptr && cell != picked && cell->TypeLane == TypeLane::DEFAULT &&
                Within(cell, probe))
                return cell;
    return nullptr;
}

}  // namespace

// --- Buttons -----------------------------------------------------------------------------------

void GameController::OnButtonSkillHammer() {
    const auto& booster = BoosterTable::Boosters[BoosterTable::Hammer];
    // A booster opens on its own level: with Level 5, level 4 is turned away and level 5 goes on.
    if (!IsPlaying || CurrentLevel < booster.Level) return;
    PlayClick();
    CurrencyManager* wallet = CurrencyManager::Instance;
    if (wallet == nullptr) return;
    if (wallet->CountSkillHammer <= 0) {
        if (BuySkill != nullptr) BuySkill->Show(BoosterTable::Hammer, booster.Price);
        return;
    }
    // Nothing is spent yet. The charge goes in HammerPointerUp, once a cell that can be struck is
    // hit.
    ActiveHammer();
}

void GameController::OnButtonSkillHand() {
    const auto& booster = BoosterTable::Boosters[BoosterTable::Hand];
    if (!IsPlaying || CurrentLevel < booster.Level) return;
    PlayClick();
    CurrencyManager* wallet = CurrencyManager::Instance;
    if (wallet == nullptr) return;
    if (wallet->CountSkillHand <= 0) {
        if (BuySkill != nullptr) BuySkill->Show(BoosterTable::Hand, booster.Price);
        return;
    }
    // As with the hammer, the charge is spent later, when HandPointerUp finds a cell to swap with.
    ActiveHand();
}

void GameController::OnButtonSkillSpawn() {
    const auto& booster = BoosterTable::Boosters[BoosterTable::Spawn];
    if (!IsPlaying || CurrentLevel < booster.Level) return;
    PlayClick();
    CurrencyManager* wallet = CurrencyManager::Instance;
    if (wallet == nullptr) return;
    if (wallet->CountSkillSpawn <= 0) {
        if (BuySkill != nullptr) BuySkill->Show(BoosterTable::Spawn, booster.Price);
        return;
    }
    // Every slot is dealt again, used or not; this is no placement, so no loss test follows.
    for (CellLane* slot : BottomCell)
        if (slot != nullptr) ClearCell(*slot);
    CreateNextDataBottomCell();
    ShowBottomCell();
    // There is no target to wait for, so this booster is paid for on the button press itself, once
    // the new tray is dealt and shown.
    SaveBoosterUse([wallet] { wallet->SetCountSkillSpawn(-1); });
}

// --- Modes -------------------------------------------------------------------------------------

void GameController::ActiveHammer() {
    UseHammer = true;
    if (NotifySkill != nullptr) NotifySkill->Show(BoosterTable::Hammer);
    HideCanvas([] {});  // the screen fades out, the level stays open
}

// Ends the mode but not the swing: hammerSwinging_ and hammerTarget_ stay set until DoneHammer,
// because HammerPointerUp calls this while the hammer is still falling.
void GameController::StopHammer() {
    UseHammer = false;
    if (NotifySkill != nullptr) NotifySkill->Hide({});
    ShowCanvas();
}

void GameController::ActiveHand() {
    UseHand = true;
    if (NotifySkill != nullptr) NotifySkill->Show(BoosterTable::Hand);
    HideCanvas([] {});
}

// Leaves LaneHexaByHand alone; HandPointerUp resets it right after this call.
void GameController::StopHand() {
    UseHand = false;
    if (NotifySkill != nullptr) NotifySkill->Hide({});
    ShowCanvas();
}

// The forced end, used by StopPlay when a level is won or lost. A stack still in hand goes back to
// its cell and no charge is spent. Unlike StopHammer and StopHand it does not bring the canvas
// back; after a revive SaveLife does that.
void GameController::EndBoosterModes() {
    // Read before the flags are cleared, or the notice below would not be hidden.
    const bool modeOn = UseHammer || UseHand;
    UseHammer = UseHand = false;
    if (CellLane* picked = LaneHexaByHand.Get()) {
        picked->DeactiveLane();
        picked->MoveBackCell();
    }
    LaneHexaByHand.Reset();
    if (modeOn && NotifySkill != nullptr && NotifySkill->Owner().ActiveSelf())
        NotifySkill->Hide({});
}

// Gives null when there is no camera, when the ray hits nothing, or when the hit object has no
// CellLane on itself or above it. The search goes up through the parents because the collider may
// sit on a child of the cell.
CellLane* GameController::CellUnderPointer(const Vec3& p) const {
    Camera* cam = MainCamera();
    if (cam == nullptr) return nullptr;
    const RaycastHit2D hit =
        Physics2D::GetRayIntersection(world_, cam->ScreenPointToRay(Vec2{p.x, p.y}));
    return hit ? hit.Collider->Owner().GetComponentInParent<CellLane>() : nullptr;
}

// --- Hammer ------------------------------------------------------------------------------------

void GameController::HammerPointerUp(const Vec3& p) {
    // A swing still under way lands first, so that it keeps its own target.
    DoneHammer();
    CellLane* target = CellUnderPointer(p);
    if (!CanTakeBooster(*this, target)) return;  // the mode stays on
    // Kept for DoneHammer, which runs later; by then the handle may have lost its cell, so it is
    // read again there.
    hammerTarget_ = target;
    hammerSwinging_ = true;

    if (Object* hammer = HammerObject.Get()) {
        // DoneHammer above may have just started the timer that hides this same hammer. Left
        // running, it would switch the hammer off during the new swing.
        world_.Tweens().Cancel(hammer);
        hammer->SetParent(target->HexaObject, false);
        hammer->SetActive(true);
        hammer->SetLocalScale(kHammerScale);
        hammer->SetLocalEulerAngles(kHammerTilt);
        // There is a last tile to read, since CanTakeBooster refuses a cell without tiles.
        const float topZ = target->ListHexaObject.back()->Owner().LocalPosition().z;
        hammer->SetLocalPosition({kHammerX, 0, topZ - kHammerAbove});
        world_.Tweens()
            .RotateLocal(hammer, {kHammerTilt.x, kHammerTilt.y, kHammerSwingZ}, HammerSwingTime)
            .OnComplete([this] { DoneHammer(); });
    }

    // The data goes now; the tiles go when the swing lands. No merge, no score, no loss test.
    target->DataCell.clear();
    StopHammer();
    // Handed over after the target's data is cleared, so the charge belongs to a strike that has
    // already happened.
    SaveBoosterUse([] {
        if (CurrencyManager::Instance != nullptr)
            CurrencyManager::Instance->SetCountSkillHammer(-1);
    });
    // Without a hammer object no tween will end the swing, so it lands here at once and the tiles
    // do not stay behind.
    if (!HammerObject) DoneHammer();
}

// Lands the swing: sound, effect, hiding the hammer and parking the tiles. It can be reached from
// the tween's end, from the next pointer up or straight from HammerPointerUp; the flag lets the
// first call through and turns later ones into no-ops.
void GameController::DoneHammer() {
    if (!hammerSwinging_) return;
    hammerSwinging_ = false;
    CellLane* target = hammerTarget_.Get();
    hammerTarget_.Reset();
    if (SoundController::Instance != nullptr) SoundController::Instance->PlaySoundHammer();
    if (Object* effect = EffectHammer.Get(); effect != nullptr && target != nullptr) {
        effect->SetPosition(target->Owner().Position() - Vec3{0, 0, kEffectTowardViewer});
        effect->SetActive(true);
        world_.Tweens().Cancel(effect);
        // The empty step function makes the tween a plain timer. The cancel before it stops the
        // timer of an earlier strike from switching this effect off too soon.
        world_.Tweens().Value(effect, 0, 1, HammerEffectTime, [](float) {}).OnComplete([effect] {
            effect->SetActive(false);
        });
    }
    if (Object* hammer = HammerObject.Get()) {
        // Off the cell at once: the cell may be destroyed with its board before the hammer hides.
        world_.Tweens().Cancel(hammer);
        hammer->SetParent(FreeCellParent, true);
        world_.Tweens().Value(hammer, 0, 1, HammerHideDelay, [](float) {}).OnComplete([hammer] {
            hammer->SetActive(false);
        });
    }
    if (target == nullptr) return;  // its board is gone, and the tiles with it
    for (CellHexa* tile : target->ListHexaObject) ParkTile(tile);
    target->ListHexaObject.clear();
}

// --- Swap --------------------------------------------------------------------------------------

void GameController::HandPointerDown(const Vec3& p) {
    CellLane* cell = CellUnderPointer(p);
    if (!CanTakeBooster(*this, cell)) return;
    Camera* cam = MainCamera();
    if (cam == nullptr) return;
    LaneHexaByHand = cell;
    const Vec3 w = cam->ScreenToWorldPoint(p);
    // The camera's height is taken out and the touch offset added: a touch at world y 3 with the
    // camera at 2 and an offset of 1 gives 2.
    startPos = {w.x, w.y - cam->Owner().Position().y + spaceTouchY, spaceZ};
    // Read before MoveObject jumps to the pointer, so that MoveUpWhenTouch learns where the tiles
    // stood.
    const Vec3 tiles = cell->HexaObject->Position();
    cell->MoveObject->SetPosition(startPos);
    cell->MoveUpWhenTouch(tiles);
}

void GameController::HandPointerDrag(const Vec3& p) {
    CellLane* picked = LaneHexaByHand.Get();
    Camera* cam = MainCamera();
    if (picked == nullptr || cam == nullptr) return;
    const Vec3 w = cam->ScreenToWorldPoint(p);
    picked->MoveObject->SetPosition({w.x, w.y - cam->Owner().Position().y + spaceTouchY, -1});
    Vec3 probe;
    if (!SwapProbe(picked, probe)) return;
    // A true SwapProbe means there is a tile 0.
    const int32_t carried = picked->ListHexaObject[0]->ColorId;
    for (const auto& row : ListCellMap) {
        const auto taken = std::find_if(row.begin(), row.end(), [&](const CellLane* c) {
            return c != nullptr && Within(c, probe);
        });
        if (taken == row.end()) continue;
        CellLane* cell = *taken;
        UntintActiveCell();
        // Only an empty ordinary cell takes the carried colour. The picked cell itself does not
        // pass, because its data stays in place until the drop.
        if (cell->TypeLane == TypeLane::DEFAULT && cell->DataCell.empty()) {
            cellLaneActive = cell;
            cell->ActiveLane(carried);
        }
        // The picked cell shows the colour that would come to it.
        if (cell->ListHexaObject.empty())
            picked->DeactiveLane();
        else
            picked->ActiveLane(cell->ListHexaObject[0]->ColorId);
    }
}

// Swaps the two cells' data, then builds both stacks anew from it instead of moving tiles across.
// With three tiles carried to an empty cell, the target gets the three and the picked cell ends
// empty.
void GameController::HandPointerUp(const Vec3& /*p*/) {
    CellLane* picked = LaneHexaByHand.Get();
    if (picked == nullptr) return;
    Vec3 probe;
    CellLane* target = SwapProbe(picked, probe) ? SwapTarget(*this, picked, probe) : nullptr;
    // The hover tints go either way.
    UntintActiveCell();
    picked->DeactiveLane();
    if (target == nullptr) {
        picked->MoveBackCell();  // the mode stays on, nothing is spent
        LaneHexaByHand.Reset();
        return;
    }

    // Must be asked before ClearCell below. An empty target sends nothing back, so the picked cell
    // then has no stack to check for merges.
    if (!target->DataCell.empty()) Merge.QueueCellCheck.push_back(picked);
    // Both copies are taken before either cell is cleared, or there would be nothing left to
    // exchange.
    std::vector<DataHexa> carried = picked->DataCell;
    std::vector<DataHexa> former = target->DataCell;
    ClearCell(*picked);
    ClearCell(*target);
    target->DataCell = std::move(carried);
    picked->DataCell = std::move(former);
    target->DeactiveLane();
    // The picked cell's holders are still where the drag left them. They go back to the cell's
    // centre before ShowSpawn, and any tween on them is stopped so that it cannot pull them away
    // again.
    for (Object* holder : {picked->MoveObject, picked->HexaObject}) {
        world_.Tweens().Cancel(holder);
        holder->SetLocalPosition({});
    }
    target->ShowSpawn();
    picked->ShowSpawn();
    Merge.QueueCellCheck.push_back(target);
    CheckCellNear();
    Haptic();

    SaveBoosterUse([] {
        if (CurrencyManager::Instance != nullptr) CurrencyManager::Instance->SetCountSkillHand(-1);
    });
    StopHand();
    LaneHexaByHand.Reset();
}

}  // namespace hexolo
