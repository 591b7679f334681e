// Touch input and placement of the level controller: picking a tray stack, dragging it with
// the hover tint and the drop preview, placing it, and turning the board.
#include <cmath>

#include "board/ActionCellHexa.h"
#include "board/CellHexa.h"
#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/Saturating.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/CanvasGroup.h"
#include "meta/settings/SettingController.h"
#include "meta/settings/SoundController.h"
#include "play/EffectEat.h"
#include "play/GameController.h"
#include "play/GameControllerMergeHost.h"
#include "play/HeldStack.h"
#include "play/tutorial/TutorialController.h"
#include "services/ads/PluginController.h"

namespace hexolo {

namespace {

// Shares of the screen height that sort a press. On a screen 2000 pixels high, y below 700 picks
// from the tray, 700 up to 1600 turns the board, and anything higher does nothing.
constexpr float kTrayBand = 0.35f;
constexpr float kBoardBand = 0.8f;
constexpr float kPickReach = 3.5f;
constexpr float kProbeRise = 0.3f;
constexpr float kRotatePerPixel = 0.2f;
constexpr float kSnapTime = 0.2f;
constexpr float kTapSlop = 24;  // screen pixels a tap may wander

// True for the first two placements of level 0, while CountMove is 0 or 1. Picking, hovering and
// dropping are restricted or guided during that time.
bool TutorialLevel(const GameController& g) {
    return g.CurrentLevel == 0 && g.CountMove <= 1;
}

void Haptic() {
    if (SettingController::Instance) SettingController::Instance->Haptic();
}

// Integer part of an angle, brought into [0, 360).
int32_t WholeDegrees(float angle) {
    // The cast drops the fraction first, so -30.7 becomes -30 and then 330. One added turn is
    // enough only for angles down to -360.
    return (static_cast<int32_t>(angle) + 360) % 360;
}

}  // namespace

Camera* GameController::MainCamera() const {
    return world_.MainCamera();
}

float GameController::CameraSizeForSector(int32_t t) {
    // Indexed by sixths of a turn. Entry 6 is a full turn and repeats entry 0, because EndRotation
    // can round up to 6.
    static constexpr float kSizes[] = {4.8f, 5.5f, 5.5f, 4.8f, 5.5f, 5.5f, 4.8f};
    if (t < 0 || t > 6) return LevelCameraSize;
    return kSizes[t];
}

void GameController::IncreaseSizeCam(float value) {
    if (Camera* cam = MainCamera()) cam->OrthographicSize = value;
}

// Adds to the score rather than replacing it, and stores the total at once. During a drop the
// write falls inside DropStack's batch.
void GameController::SetScore(int32_t AddScore) {
    CurrentScore = AddClamped(CurrentScore, AddScore);
    Store().SetInt("CurrentScore", CurrentScore);
}

void GameController::PointerDown(const Vec3& p) {
    if (!IsPlaying || UseHammer) return;  // the hammer acts on release only
    if (UseHand) {
        HandPointerDown(p);
        return;
    }
    // Presses are ignored until the level screen has fully faded in.
    if (Group != nullptr && Group->Alpha < 1.f) return;
    Camera* cam = MainCamera();
    if (cam == nullptr) return;
    const float height = static_cast<float>(world_.ScreenHeight());
    if (p.y < kTrayBand * height) {
        Vec3 w = cam->ScreenToWorldPoint(p);
        // The camera's height is taken off so that the touch can be compared with the slot
        // positions. DragStack applies the same correction.
        const float camY = cam->Owner().Position().y;
        startPos = {w.x, w.y - camY, 0};
        selectId = -1;
        // The nearest slot wins, but only if it is closer than kPickReach. On a tie the lower
        // index stays, since the test is strict.
        float best = kPickReach;
        for (size_t i = 0; i < BottomCell.size(); ++i) {
            float d = Distance(startPos, BottomCell[i]->Owner().Position());
            if (d < best) {
                best = d;
                selectId = static_cast<int32_t>(i);
            }
        }
        if (selectId < 0) return;
        CellLane* slot = BottomCell[static_cast<size_t>(selectId)];
        if (slot->DataCell.empty()) {
            selectId = -1;
            return;
        }
        // The tutorial accepts slot 0 for the first move and slot 1 for the second. Other picks
        // are dropped before a drag begins.
        if (CurrentLevel == 0 &&
            ((CountMove == 0 && selectId != 0) || (CountMove == 1 && selectId != 1))) {
            selectId = -1;
            return;
        }
        IsDragLane = true;
        Haptic();
        if (SoundController::Instance) SoundController::Instance->PlaySoundNhac();
        startPos = {w.x, w.y - camY + spaceTouchY, -1};
        // Read before MoveObject jumps to the finger, so MoveUpWhenTouch gets the place where the
        // tiles lay at the press.
        const Vec3 tiles = slot->HexaObject->Position();
        slot->MoveObject->SetPosition(startPos);
        slot->MoveUpWhenTouch(tiles);
        HeldStack::Lift(*slot);
        if (TutorialLevel(*this) && TutorialController::Instance)
            TutorialController::Instance->HidePoint();
    } else if (p.y < kBoardBand * height) {
        selectId = -1;
        timeTouch = static_cast<float>(world_.Time());
        startPosMap = p;
        // Kept unchanged until release for the tap test, whereas startPosMap follows the finger
        // with every rotation step.
        pressAt_ = p;
        IsDragMap = true;
    }
}

void GameController::PointerDrag(const Vec3& p) {
    // If play stops in the middle of a drag, the held stack goes home. Resetting selectId makes
    // the next drag event a no-op.
    if (!IsPlaying) {
        if (selectId >= 0) ReturnHeldStack(*BottomCell[static_cast<size_t>(selectId)]);
        selectId = -1;
        IsDragLane = false;
        return;
    }
    if (UseHand && LaneHexaByHand.Get() != nullptr) {
        HandPointerDrag(p);
        return;
    }
    if (IsDragLane)
        DragStack(p);
    else if (IsDragMap)
        RotateBoard(p);
}

void GameController::DragStack(const Vec3& p) {
    if (selectId < 0) {
        Log::Info("PointerDrag selectid = " + std::to_string(selectId));
        return;
    }
    Camera* cam = MainCamera();
    if (cam == nullptr) return;
    CellLane* slot = BottomCell[static_cast<size_t>(selectId)];
    Vec3 w = cam->ScreenToWorldPoint(p);
    startPos = {w.x, w.y - cam->Owner().Position().y + spaceTouchY, spaceZ};
    slot->MoveObject->SetPosition(startPos);
    if (slot->ListHexaObject.empty()) return;
    // The hover test uses a point slightly above the bottom tile of the stack, not the finger.
    // Only x and y are compared with the cells, so depth does not matter.
    Vec3 probe = slot->ListHexaObject[0]->Owner().Position() + Vec3{0, kProbeRise, 0};
    const int32_t bottomColour = slot->ListHexaObject[0]->ColorId;

    bool found = false;
    // A row contributes at most its first cell within touchY. When cells in two rows are in reach,
    // the later row's match replaces the earlier one, because the old tint is removed first.
    for (const auto& row : ListCellMap) {
        CellLane* cell = nullptr;
        for (CellLane* c : row) {
            if (c == nullptr) continue;
            Vec3 pos = c->Owner().Position();
            if ((Vec2{pos.x, pos.y} - Vec2{probe.x, probe.y}).Length() <= touchY) {
                cell = c;
                break;
            }
        }
        if (cell == nullptr) continue;
        found = true;
        UntintActiveCell();
        // A blocked or filled cell leaves no drop target. Setting cellId to -1 makes the preview
        // rebuild when the finger returns to a free cell.
        if (cell->TypeLane != TypeLane::DEFAULT || !cell->DataCell.empty()) {
            ClearEffectEat();
            cellId = -1;
        } else if (TutorialLevel(*this)) {
            // The first tutorial move must go to TutorialColumn and the second to the column after
            // it. On other cells the early return leaves cellLaneActive empty, so a drop there
            // sends the stack home.
            const int32_t wantCol = CountMove == 0 ? TutorialColumn : TutorialColumn + 1;
            if (cell->x != TutorialRow || cell->y != wantCol) return;
            cellLaneActive = cell;
            cell->ActiveLane(bottomColour);
        } else {
            cellLaneActive = cell;
            cell->ActiveLane(bottomColour);
            // The preview is a trial merge, so it runs only when the hovered cell changes, not on
            // every drag event.
            if (cell->x * SizeX + cell->y != cellId) RefreshPreview(slot, cell);
        }
    }
    if (!found) {
        cellId = -1;
        ClearEffectEat();
        UntintActiveCell();
    }
}

// Finds what a drop would clear by trying it: the held runs are copied into the cell, the test
// merge fills LaneEat and ColorEat, and the board is then put back. The cell must be empty on
// entry, because its data is wiped afterwards.
void GameController::RefreshPreview(CellLane* slot, CellLane* cell) {
    ClearEffectEat();
    Merge.LaneEat.clear();
    Merge.ColorEat.clear();
    for (const DataHexa& run : slot->DataCell) cell->DataCell.push_back(run);
    Merge.QueueCellCheckTest.push_back(cell);
    CheckCellNearTest();
    Merge.UndoPreview();
    // The cell has to be empty again here, or DropStackAndSave would refuse it as a target.
    cell->DataCell.clear();
    cellId = cell->x * SizeX + cell->y;
    for (size_t k = 0; k < Merge.LaneEat.size(); ++k) {
        // The hovered cell is still empty: its mark goes on the held stack, which covers it.
        CellLane* eat = Merge.LaneEat[k] == cell ? slot : Merge.LaneEat[k];
        EffectEat* effect = GetAEffectEat();
        if (effect == nullptr) break;
        effect->Owner().SetParent(eat->HexaObject, false);
        std::vector<CellHexa*> top = eat->GetHexaTop();
        // The mark sits just in front of the last tile of the top group, toward negative z. A
        // stack without top tiles gets it at the holder's origin.
        Vec3 at = top.empty() ? Vec3{} : top.back()->Owner().LocalPosition();
        at.z -= 0.7f * CellLane::TileSpacing;
        effect->Owner().SetLocalPosition(at);
        effect->Owner().SetLocalRotation(Quat::Identity());
        const int32_t colour = Merge.ColorEat[k];
        effect->ColorId = colour;
        effect->Cell = Merge.LaneEat[k];
        if (effect->Sprite != nullptr && !effect->Sprite->Materials.empty() && colour >= 0 &&
            static_cast<size_t>(colour) < ListColorEat.size())
            effect->Sprite->Materials[0]->BaseColor = ListColorEat[colour].WithAlpha(1.f);
    }
}

// Turns the board by the horizontal movement since the previous event: 100 pixels give 20 degrees.
// Vertical movement has no effect.
void GameController::RotateBoard(const Vec3& p) {
    const float dx = p.x - startPosMap.x;
    if (dx == 0 || ParentCell == nullptr) return;
    Vec3 e = ParentCell->LocalEulerAngles();
    const float z = e.z + kRotatePerPixel * dx;
    ParentCell->SetLocalEulerAngles({e.x, e.y, z});
    const int32_t a = WholeDegrees(z);
    const int32_t s = a / 60;
    // Progress through the current 60-degree sector. At 15 degrees s is 0 and f is 0.25, so the
    // camera size becomes 4.8 + 0.7 * 0.25 = 4.975, between the resting sizes of sectors 0 and 1.
    const float f = static_cast<float>(a - 60 * s) / 60.f;
    const int32_t g = dx < 0 ? (s + 1) % 6 : (s + 5) % 6;
    if (Camera* cam = MainCamera()) {
        if (g == 0 || g == 3)
            cam->OrthographicSize = 5.5f - 0.7f * f;
        else if ((a >= 180 && a < 240) || (a >= 0 && a < 60))
            cam->OrthographicSize = 4.8f + 0.7f * f;
    }
    startPosMap = p;
}

// The hammer takes the release first, then a hand booster that holds a lane, and only then the
// normal tray and board drags.
void GameController::PointerUp(const Vec3& p) {
    if (!IsPlaying) return;
    if (UseHammer) {
        HammerPointerUp(p);
        return;
    }
    if (UseHand && LaneHexaByHand.Get() != nullptr) {
        HandPointerUp(p);
        return;
    }
    if (IsDragLane && selectId >= 0)
        DropStack();
    else if (IsDragLane)
        IsDragLane = false;
    if (IsDragMap) {
        EndRotation();
        // A board press that ends within kTapSlop of where it began also counts as a tap, after
        // the board has snapped.
        if (Distance(p, pressAt_) <= kTapSlop) TapWatchCell(p);
    }
}

void GameController::TapWatchCell(const Vec3& p) {
    CellLane* cell = CellUnderPointer(p);
    if (cell == nullptr || cell->TypeLane != TypeLane::WATCH) return;
    if (SoundController::Instance) SoundController::Instance->PlaySoundClick();
    cell->WatchToUnlock();
}

void GameController::DropStack() {
    // The score, the save and a loss's life and streak: one unit.
    Store().WriteBatch([this] { DropStackAndSave(); });
}

void GameController::DropStackAndSave() {
    IsDragLane = false;
    CellLane* slot = BottomCell[static_cast<size_t>(selectId)];
    CellLane* target = cellLaneActive.Get();
    // The target is the cell tinted by the last drag event, not the one under the release point.
    // It is checked again here, and without a valid target the stack returns to its slot.
    if (target != nullptr && target->TypeLane == TypeLane::DEFAULT && target->DataCell.empty()) {
        PlaceStack(slot, target);
    } else {
        if (TutorialLevel(*this) && TutorialController::Instance)
            TutorialController::Instance->ShowPoint();
        slot->MoveBackCell();
    }
    HeldStack::Settle(*slot);
    UntintActiveCell();
    cellId = -1;
    // Checked after any tray refill, and also when the stack merely went home. A loss takes the
    // place of the normal save.
    if (CheckLose())
        LoseLevel();
    else
        SaveGame();
    if (CurrentLevel > 1 && PluginController::Instance)
        PluginController::Instance->ShowBreakAdsInGame();
    ClearEffectEat();
}

// Hands the slot's tiles and runs to the target, starts the merge check, advances the tutorial and
// refills the tray if it is now empty. The target must be empty: tile k flies to lane position k,
// counted from the bottom.
void GameController::PlaceStack(CellLane* slot, CellLane* target, bool tutorialSteps) {
    const auto count = static_cast<int32_t>(slot->ListHexaObject.size());
    for (int32_t k = count - 1; k >= 0; --k) {
        CellHexa* tile = slot->ListHexaObject[static_cast<size_t>(k)];
        tile->AddAction(ActionCellHexa(ActionType::MoveFromBottomToLane, slot->HexaObject,
                                       target->HexaObject, tile->Owner().Position(),
                                       CellLane::GetPositionInLane(k), 0));
    }
    for (const DataHexa& run : slot->DataCell) target->DataCell.push_back(run);
    for (CellHexa* tile : slot->ListHexaObject) target->ListHexaObject.push_back(tile);
    // Must follow both copies, and come before the refill check below, which looks for empty
    // slots.
    slot->ClearData();
    Merge.QueueCellCheck.push_back(target);
    CheckCellNear();
    if (SoundController::Instance) SoundController::Instance->PlaySoundDat();
    // CountMove still holds the number of moves before this one, as it is raised only after the
    // tutorial steps.
    if (tutorialSteps && CurrentLevel == 0) {
        if (CountMove == 0) {
            if (TutorialController* tutorial = TutorialController::Instance) {
                CellLane* next = ListCellMap.size() > static_cast<size_t>(TutorialRow) &&
                                         ListCellMap[TutorialRow].size() >
                                             static_cast<size_t>(TutorialColumn + 1)
                                     ? ListCellMap[TutorialRow][TutorialColumn + 1]
                                     : nullptr;
                if (next != nullptr) tutorial->CreatePoint(&BottomCell[1]->Owner(), &next->Owner());
                if (Object* handTut = tutorial->HandTut.Get()) {
                    Vec3 hand = handTut->LocalPosition();
                    hand.x = HandOffScreenX;
                    handTut->SetLocalPosition(hand);
                }
            }
            ShowTutorialLane(1);
        } else if (CountMove == 1) {
            ShowTutorialLane(2);
            if (TutorialController::Instance) TutorialController::Instance->StopTutorial();
        }
    }
    CountMove = AddClamped(CountMove, 1);
    Haptic();
    if (CheckCreateDataBottomCell()) {
        CreateNextDataBottomCell();
        ShowBottomCell();
    } else {
        // While other slots still hold stacks, the emptied carrier is put back at its slot's
        // origin. After a refill the slide in ShowBottomCell places it instead.
        slot->MoveObject->SetLocalPosition({});
    }
}

// Snaps the board to the nearest multiple of 60 degrees and moves the camera size along in the
// same time. At 95 degrees s is 1 and r is 35, so it goes to 120; exactly 90 goes back to 60. At
// 345 the target is 360, not 0.
void GameController::EndRotation() {
    IsDragMap = false;
    if (ParentCell == nullptr) return;
    const int32_t a = WholeDegrees(ParentCell->LocalEulerAngles().z);
    const int32_t s = a / 60;
    const int32_t r = a - 60 * s;
    const int32_t t = r > 30 ? s + 1 : s;
    world_.Tweens().Cancel(ParentCell);
    world_.Tweens().RotateLocal(ParentCell, {0, 0, 60.f * static_cast<float>(t)}, kSnapTime);
    world_.Tweens().Cancel(static_cast<const Component*>(this));
    Camera* cam = MainCamera();
    const float from = cam != nullptr ? cam->OrthographicSize : LevelCameraSize;
    world_.Tweens().Value(static_cast<const Component*>(this), from, CameraSizeForSector(t),
                          kSnapTime, [this](float v) { IncreaseSizeCam(v); });
}

// An inactive pool entry counts as free and is reused before the template makes a new one. The
// result is already active, and null means that no mark could be made.
EffectEat* GameController::GetAEffectEat() {
    for (const Handle<EffectEat>& entry : PoolEffectEat) {
        EffectEat* e = entry.Get();
        if (e != nullptr && !e->Owner().ActiveSelf()) {
            e->Owner().SetActive(true);
            return e;
        }
    }
    if (!EffectEatTemplate) return nullptr;
    EffectEat* e = EffectEatTemplate(world_, EffectEatParent);
    if (e == nullptr) return nullptr;
    PoolEffectEat.push_back(e);
    e->Owner().SetActive(true);
    return e;
}

void GameController::ClearEffectEat() {
    for (const Handle<EffectEat>& entry : PoolEffectEat) {
        EffectEat* e = entry.Get();
        if (e == nullptr || !e->Owner().ActiveSelf()) continue;
        // Taken off the stack's holder first, so an idle mark does not stay attached to a cell.
        e->Owner().SetParent(EffectEatParent, false);
        e->Owner().SetActive(false);
    }
    // Effects destroyed with an earlier board drop out of the pool.
    std::erase_if(PoolEffectEat, [](const Handle<EffectEat>& entry) { return !entry; });
}

void GameController::ReturnHeldStack(CellLane& slot) {
    slot.MoveBackCell();
    HeldStack::Settle(slot);
}

void GameController::UntintActiveCell() {
    if (CellLane* active = cellLaneActive.Get()) active->DeactiveLane();
    cellLaneActive.Reset();
}

// Ends a touch without placing anything: a stack held from the tray or by the hand booster goes
// back, and tint, preview and merge marks are cleared. It can be called with nothing held, since
// the returns are guarded.
void GameController::EndTouch() {
    if (IsDragLane && selectId >= 0 && static_cast<size_t>(selectId) < BottomCell.size())
        ReturnHeldStack(*BottomCell[static_cast<size_t>(selectId)]);
    IsDragLane = false;
    selectId = -1;
    if (CellLane* picked = LaneHexaByHand.Get()) {
        picked->DeactiveLane();
        picked->MoveBackCell();
    }
    LaneHexaByHand.Reset();
    UntintActiveCell();
    cellId = -1;
    ClearEffectEat();
    Merge.LaneEat.clear();
    Merge.ColorEat.clear();
}

}  // namespace hexolo
