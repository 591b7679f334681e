#include "board/BoardPools.h"

#include "board/CellHexa.h"
#include "board/CellIce.h"
#include "board/CellWood.h"
#include "board/Pencil.h"
#include "board/templates/BoardTemplates.h"
#include "engine/core/World.h"

namespace hexolo {

namespace {

// The first live pooled object parked under `park` that passes `free`. Pencils only: there are
// as many as pencils fly at once.
template <class T, class Free>
T* FirstFree(const std::vector<std::weak_ptr<Object>>& pool, const Object* park, Free free) {
    for (const auto& entry : pool) {
        auto obj = entry.lock();
        if (obj == nullptr || obj->IsDestroyed() || obj->Parent() != park) continue;
        if (!free(*obj)) continue;
        if (T* component = obj->GetComponent<T>()) return component;
    }
    return nullptr;
}

}  // namespace

BoardPools::BoardPools()
    : CellHexaPrefab(BoardTemplates::CreateTile),
      PencilPrefab(BoardTemplates::CreatePencil),
      CellIcePrefab(BoardTemplates::CreateIce),
      CellWoodPrefab(BoardTemplates::CreateWood) {}

void BoardPools::ResetTilePool() {
    ListCellHexa.clear();
    parked_.clear();
    ++generation_;
}

bool BoardPools::IsParked(const Object& object) const {
    return !object.IsDestroyed() && object.Parent() == FreeCellParent && FreeCellParent != nullptr;
}

void BoardPools::NoteInactiveTile(CellHexa& tile) {
    if (tile.Owner().IsDestroyed()) return;
    parked_.push_back(tile.Owner().Weak());
    // Tiles that went inactive without being parked (their board hidden) leave stale entries.
    if (parked_.size() > CandidateSlack * ListCellHexa.size() + 64)
        std::erase_if(parked_, [this](const std::weak_ptr<Object>& weak) {
            const auto obj = weak.lock();
            return obj == nullptr || !IsParked(*obj);
        });
}

CellHexa* BoardPools::TakeParkedTile() {
    while (!parked_.empty()) {
        const std::shared_ptr<Object> obj = parked_.back().lock();
        parked_.pop_back();
        if (obj == nullptr || !IsParked(*obj)) continue;  // stale: in use again, or gone
        CellHexa* tile = obj->GetComponent<CellHexa>();
        if (tile == nullptr) continue;
        // A tile parked before the last load is counted in this pool from now on.
        if (tile->PoolGeneration != generation_) {
            tile->PoolGeneration = generation_;
            ListCellHexa.push_back(obj);
        }
        return tile;
    }
    return nullptr;
}

CellHexa* BoardPools::GetACellHexa(const Materials& mats, Object* parent) {
    CellHexa* tile = TakeParkedTile();
    if (tile != nullptr) {
        Object& obj = tile->Owner();
        obj.SetParent(parent, false);
        obj.SetLocalEulerAngles(CellHexa::RestRotation);
    } else {
        tile = CellHexaPrefab(parent->GetWorld(), parent);
        tile->PoolGeneration = generation_;
        ListCellHexa.push_back(tile->Owner().Weak());
    }
    // Whatever the tile was doing for its last stack is over.
    tile->ClearActions();
    tile->Ice.Reset();
    tile->Show(mats);
    return tile;
}

Pencil* BoardPools::GetAPencil(Object* parent) {
    Pencil* pencil = FirstFree<Pencil>(ListPencil, FreeCellParent,
                                       [](const Object& obj) { return !obj.ActiveSelf(); });
    if (pencil != nullptr) {
        pencil->Owner().SetParent(parent, false);
        return pencil;
    }
    pencil = PencilPrefab(parent->GetWorld(), parent);
    ListPencil.push_back(pencil->Owner().Weak());
    return pencil;
}

CellIce* BoardPools::GetACellIce(Object* parent) {
    return CellIcePrefab(parent->GetWorld(), parent);
}

CellWood* BoardPools::GetACellWood(Object* parent) {
    return CellWoodPrefab(parent->GetWorld(), parent);
}

}  // namespace hexolo
