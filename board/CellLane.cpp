/*
 * Keeps a cell's stack in two forms, the runs in DataCell and the tile objects in ListHexaObject.
 * Most state setters write the lane type and counter, append parsed runs, then call Show(), which
 * lays the tiles out from the runs and adds ice covers while CountIce is above 0. Merges and
 * clears change the two forms through separate calls, so the forms may disagree until the caller
 * has made both. Tile moves are queued on the tiles themselves, while lifting, dropping and hiding
 * use the world's tweens. Without a board host, layout and plate changes are skipped.
 */
#include "board/CellLane.h"

#include <algorithm>

#include "board/BoardHost.h"
#include "board/CellHexa.h"
#include "board/CellIce.h"
#include "board/CellLabel.h"
#include "board/CellWood.h"
#include "board/Materials.h"
#include "board/Pencil.h"
#include "board/catalogue/StackText.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace hexolo {

namespace {
BoardHost* Host() {
    return BoardHost::Instance;
}
}  // namespace

// Only forgets the tiles: they are neither hidden nor destroyed here, so a caller that wants them
// parked must do that first.
void CellLane::ClearData() {
    DataCell.clear();
    ListHexaObject.clear();
}

int32_t CellLane::TileCount() const {
    int32_t n = 0;
    for (const DataHexa& run : DataCell) n += run.CountColor;
    return n;
}

void CellLane::Show() {
    LayOut(true);
    if (CountIce <= 0 || Host() == nullptr) return;
    for (size_t k = 0; k < ListHexaObject.size(); ++k) {
        CellHexa* tile = ListHexaObject[k];
        // A tile keeps one cover: a second Show() replaces it rather than stacking another.
        if (CellIce* old = tile->Ice.Get()) GetWorld().Destroy(&old->Owner());
        CellIce* ice = Host()->GetACellIce(HexaObject);
        // The cover takes its tile's slot plus IceOffset toward the viewer: tile 0 rests at z
        // -0.0025, its cover at -0.003.
        ice->Owner().SetLocalPosition(GetPositionInLane(static_cast<int32_t>(k)) +
                                      Vec3(0, 0, -IceOffset));
        ice->SetStage(CountIce);
        tile->Ice = ice;
    }
}

// Keeps tiles beyond the run total, where Show() would hide and drop them.
void CellLane::ShowSpawn() {
    LayOut(false);
}

void CellLane::LayOut(bool dropSurplus) {
    BoardHost* host = Host();
    if (host == nullptr) return;
    const size_t n = static_cast<size_t>(TileCount());
    if (dropSurplus && ListHexaObject.size() > n) {
        for (size_t k = n; k < ListHexaObject.size(); ++k) ListHexaObject[k]->Hide();
        ListHexaObject.resize(n);
    }
    while (ListHexaObject.size() < n) ListHexaObject.push_back(host->GetACellHexa(0, HexaObject));

    // k counts tiles through the whole stack, and the run's position becomes IndexInLane. Runs of
    // 2 and 1 tiles give tiles 0 and 1 the number 0 and tile 2 the number 1; later moves find the
    // top run by that number.
    size_t k = 0;
    for (size_t run = 0; run < DataCell.size(); ++run) {
        const DataHexa& data = DataCell[run];
        const Materials& mats = host->GetMaterialFromColor(data.ColorId);
        for (int32_t i = 0; i < data.CountColor && k < ListHexaObject.size(); ++i, ++k) {
            CellHexa* tile = ListHexaObject[k];
            tile->SetMaterial(mats);
            Object& obj = tile->Owner();
            obj.SetLocalScale(Vec3::One());
            obj.SetLocalPosition(GetPositionInLane(static_cast<int32_t>(k)));
            tile->SetData(data.ColorId, static_cast<int32_t>(run));
        }
    }
}

// The pointer refers into DataCell, so adding or removing runs can leave it dangling; use it
// before the next change.
const DataHexa* CellLane::GetDataHexaTop() const {
    return DataCell.empty() ? nullptr : &DataCell.back();
}

DataHexa* CellLane::GetDataHexaTop() {
    return DataCell.empty() ? nullptr : &DataCell.back();
}

// Adds the count only; the source keeps its run until RemoveDataHexaTop() is called on it.
// Removing first would make this add the count of the run below. Colours are not compared, so the
// caller must have matched them.
void CellLane::AddHexaTop(const CellLane* CellFrom) {
    if (CellFrom == nullptr || CellFrom->DataCell.empty() || DataCell.empty()) return;
    DataCell.back().CountColor += CellFrom->DataCell.back().CountColor;
}

void CellLane::RemoveDataHexaTop() {
    if (!DataCell.empty()) DataCell.pop_back();
}

std::vector<CellHexa*> CellLane::GetHexaTop() const {
    std::vector<CellHexa*> top;
    if (ListHexaObject.empty()) return top;
    // The last tile decides which run is on top, so tiles just taken over by MoveHexaTop() count
    // here even while they are still moving.
    const int32_t index = ListHexaObject.back()->IndexInLane;
    for (CellHexa* tile : ListHexaObject)
        if (tile->IndexInLane == index) top.push_back(tile);
    return top;
}

Vec3 CellLane::GetPositionInLane(int32_t index) {
    return {0, 0, -static_cast<float>(index + 1) * TileSpacing};
}

void CellLane::MoveHexaTop(CellLane* CellFrom, float TimeDelay) {
    // Merges always land on a non-empty stack; anything else has nothing to line up with.
    if (CellFrom == nullptr || CellFrom->ListHexaObject.empty() || ListHexaObject.empty()) return;
    std::vector<CellHexa*>& from = CellFrom->ListHexaObject;
    const int32_t v = from.back()->IndexInLane;
    size_t a = 0;
    // Goes from the topmost tile down, so the run lands in reversed order, its old top tile
    // lowest.
    for (size_t i = from.size(); i-- > 0;) {
        CellHexa* tile = from[i];
        if (tile->IndexInLane != v) continue;
        // The new action waits behind those already queued, so their time comes off the delay:
        // with TimeDelay 1.0 and 0.4 pending, the first tile gets 0.6. Each later tile adds
        // another TimePerHexa, which staggers the run.
        const float pending = tile->GetPendingTime();
        // Read again for each tile, because the push_back below raises the landing slot by one.
        const int32_t n = static_cast<int32_t>(ListHexaObject.size());
        tile->AddAction(ActionCellHexa(ActionType::MoveLaneToLane, CellFrom->HexaObject, HexaObject,
                                       GetPositionInLane(static_cast<int32_t>(i)),
                                       GetPositionInLane(n),
                                       TimeDelay - pending + CellHexa::TimePerHexa * a));
        const CellHexa* top = ListHexaObject.back();
        // Taking the run number of the tile beneath makes old and new tiles one run for
        // GetHexaTop(). It applies at once, before the move plays.
        tile->SetData(top->ColorId, top->IndexInLane);
        ListHexaObject.push_back(tile);
        ++a;
    }
    // The moved tiles were the last a entries, so cutting the tail drops exactly those.
    from.resize(from.size() - std::min(a, from.size()));
}

// IndexInLane must name the top run: tiles are matched by number but dropped from the end of the
// list. DataCell is left to the caller.
void CellLane::MoveObjectHexaToFree(int32_t IndexInLane, int32_t ColorId, float TimeDelay) {
    BoardHost* host = Host();
    if (host == nullptr) return;
    if (Pencil* pencil = host->GetAPencil(ColorId, HexaObject)) {
        Object& obj = pencil->Owner();
        obj.SetLocalScale(Vec3::One());
        obj.SetLocalPosition({0, 0, PencilStartDepth});
        obj.SetLocalRotation(Quat::Identity());
        pencil->ShowEffect1(HexaObject, ColorId, TimeDelay);
    }
    size_t count = 0;
    for (CellHexa* tile : ListHexaObject) {
        if (tile->IndexInLane != IndexInLane) continue;
        tile->AddAction(ActionCellHexa(ActionType::MoveToFree, HexaObject, host->FreeCellParent(),
                                       Vec3{}, Vec3{}, TimeDelay - tile->GetPendingTime()));
        ++count;
    }
    ListHexaObject.resize(ListHexaObject.size() - std::min(count, ListHexaObject.size()));
}

void CellLane::MoveUpWhenTouch(const Vec3& StartPos) {
    if (HexaObject == nullptr) return;
    // The holder jumps to the world position first, then glides in local space to LiftHeight.
    // Cancelling stops an earlier glide from pulling against the new one.
    HexaObject->SetPosition(StartPos);
    TweenSystem& tweens = GetWorld().Tweens();
    tweens.Cancel(HexaObject);
    tweens.MoveLocal(HexaObject, {0, LiftHeight, 0}, GlideTime);
}

void CellLane::MoveBackCell() {
    TweenSystem& tweens = GetWorld().Tweens();
    for (Object* obj : {MoveObject, HexaObject}) {
        // The length is squared, so 1e-10 means within 0.00001 units of home; such an object needs
        // no glide.
        if (obj == nullptr || obj->LocalPosition().SqrLength() < 1e-10f) continue;
        tweens.Cancel(obj);
        tweens.MoveLocal(obj, Vec3::Zero(), GlideTime);
    }
}

void CellLane::HideCell(float timeDelay) {
    Object& self = Owner();
    TweenSystem& tweens = GetWorld().Tweens();
    // The target is computed now, not when the delay ends, so it is HideDistance below where the
    // cell stands at the call.
    tweens.MoveLocal(&self, self.LocalPosition() + Vec3(0, -HideDistance, 0), HideTime)
        .SetDelay(timeDelay);
    tweens
        .Value(this, 1.f, 0.f, HideTime,
               [this](float alpha) {
                   if (OnChangeAlpha) OnChangeAlpha(alpha);
               })
        .SetDelay(timeDelay)
        .OnComplete([this] {
            if (OnHideDone) OnHideDone();
        });
}

void CellLane::SetPlate(const MaterialRef& material) {
    if (LaneObject == nullptr || material == nullptr) return;
    // Slot 0 is the plate; any further slots (the board's base under it) keep their look.
    if (LaneObject->Materials.empty())
        LaneObject->Materials.push_back(material);
    else
        LaneObject->Materials[0] = material;
}

void CellLane::ActiveLane(int32_t ColorId) {
    if (Host() == nullptr) return;
    MaterialRef material = Host()->MaterialActiveLane();
    // No copy is made here: the tint is written into the material the host returns.
    if (material != nullptr) material->BaseColor = Host()->GetListColor(ColorId);
    SetPlate(material);
}

void CellLane::DeactiveLane() {
    if (Host() != nullptr) SetPlate(Host()->MaterialDeactiveLane());
}

void CellLane::LockLane() {
    if (Host() != nullptr) SetPlate(Host()->MaterialLock());
}

void CellLane::TutorialLane() {
    if (Host() != nullptr) SetPlate(Host()->MaterialTutorial());
}

void CellLane::AppendStackText(std::string_view data) {
    // Adds to the runs already present instead of replacing them; text that does not parse adds
    // nothing.
    if (auto runs = ParseStackText(data))
        DataCell.insert(DataCell.end(), runs->begin(), runs->end());
}

void CellLane::SetIcons(bool watch, bool lock) {
    if (ObjectWatch != nullptr) ObjectWatch->SetActive(watch);
    if (ObjectLock != nullptr) ObjectLock->SetActive(lock);
}

void CellLane::SetDefaultLane(std::string_view data) {
    TypeLane = hexolo::TypeLane::DEFAULT;
    CountLock = 0;
    SetIcons(false, false);
    DeactiveLane();
    AppendStackText(data);
    Show();
}

void CellLane::SetWatch() {
    TypeLane = hexolo::TypeLane::WATCH;
    SetIcons(true, false);
    LockLane();
}

void CellLane::SetLock(int32_t Lock, std::string_view data) {
    TypeLane = hexolo::TypeLane::LOCK;
    CountLock = Lock;
    if (TextCountLock != nullptr) TextCountLock->Text = std::to_string(Lock);
    SetIcons(false, true);
    AppendStackText(data);
    LockLane();
    Show();
}

void CellLane::SetIce(int32_t Count, std::string_view data) {
    TypeLane = hexolo::TypeLane::ICE;
    // Must be set before Show(), which reads it to decide on covers and their look.
    CountIce = Count;
    DeactiveLane();
    AppendStackText(data);
    SetIcons(false, false);
    Show();
}

void CellLane::SetWood(int32_t Count) {
    TypeLane = hexolo::TypeLane::WOOD;
    CountWood = Count;
    SetIcons(false, false);
    // One cover per cell: a new count replaces the old cover instead of stacking a second one.
    if (Wood != nullptr) {
        GetWorld().Destroy(&Wood->Owner());
        Wood = nullptr;
    }
    if (Count <= 0 || Host() == nullptr) return;
    Wood = Host()->GetACellWood(&Owner());
    if (Wood == nullptr) return;
    Wood->Owner().SetLocalPosition({0, 0, WoodOffset});
    Wood->SetLayers(Count);
}

void CellLane::DestroyIceCovers() {
    for (CellHexa* tile : ListHexaObject) {
        if (CellIce* ice = tile->Ice.Get()) GetWorld().Destroy(&ice->Owner());
        tile->Ice.Reset();
    }
}

void CellLane::SetIceFromCreateLevel(int32_t Count) {
    TypeLane = hexolo::TypeLane::ICE;
    CountIce = Count;
    // Show() returns before its cover loop when the count is 0, so old covers have to be removed
    // here.
    DestroyIceCovers();
    Show();
}

void CellLane::UnlockIce(float TimeDelay) {
    if (CountIce <= 0) return;
    CountIce -= 1;
    if (CountIce == 0) {
        if (Host() != nullptr) Host()->ChangeCountIce(-1);
        // CountIce is already 0, so Show() adds no covers and leaves the existing ones alone; the
        // loop below can then play their last break.
        SetDefaultLane(DefaultData);
    }
    for (CellHexa* tile : ListHexaObject)
        if (CellIce* ice = tile->Ice.Get()) ice->Show(CountIce, TimeDelay);
}

void CellLane::UnlockWood(float TimeDelay) {
    if (CountWood <= 0) return;
    CountWood -= 1;
    if (CountWood == 0) {
        // The default stack is laid out at once, while the cover stays until its delayed break to
        // 0 layers.
        SetDefaultLane(DefaultData);
        if (Host() != nullptr) Host()->ChangeCountWood(-1);
    }
    if (Wood != nullptr) Wood->Show(CountWood, TimeDelay);
}

void CellLane::WatchToUnlock() {
    if (Host() == nullptr) return;
    // The reward may come after the board is gone; the cell is looked up again then.
    Host()->ShowRewarded([cell = Handle<CellLane>(this)] {
        if (CellLane* lane = cell.Get()) lane->SetDefaultLane(lane->DefaultData);
    });
}

void CellLane::Update(float /*dt*/) {
    if (TypeLane != hexolo::TypeLane::LOCK && TypeLane != hexolo::TypeLane::WATCH) return;
    BoardHost* host = Host();
    if (host == nullptr || host->HasLevelGenerator() || host->ParentCell() == nullptr) return;
    // Turns the icons against the board's rotation: a parent at (0, 60, 0) gives them (0, -60, 0).
    // Negated angles cancel exactly for a turn about one axis.
    const Vec3 upright = -host->ParentCell()->LocalEulerAngles();
    for (Object* icon : {ObjectLock, ObjectWatch})
        if (icon != nullptr) icon->SetLocalEulerAngles(upright);
}

}  // namespace hexolo
