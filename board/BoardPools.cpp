#include "board/BoardPools.h"

#include "board/CellHexa.h"
#include "board/CellIce.h"
#include "board/CellWood.h"
#include "board/Pencil.h"
#include "board/templates/BoardTemplates.h"
#include "engine/core/World.h"

namespace hexolo {

namespace {

// The first live pooled object parked under `park` that passes `free`.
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

CellHexa* BoardPools::GetACellHexa(const Materials& mats, Object* parent) {
    CellHexa* tile =
        FirstFree<CellHexa>(ListCellHexa, FreeCellParent, [](const Object&) { return true; });
    if (tile != nullptr) {
        Object& obj = tile->Owner();
        obj.SetParent(parent, false);
        obj.SetLocalEulerAngles(CellHexa::RestRotation);
    } else {
        tile = CellHexaPrefab(parent->GetWorld(), parent);
        ListCellHexa.push_back(tile->Owner().Weak());
    }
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
