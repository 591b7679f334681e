#include "board/StackSymbol.h"

#include "board/BoardHost.h"
#include "board/CellHexa.h"
#include "board/Materials.h"
#include "board/TileSymbols.h"
#include "board/templates/BoardTemplates.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace hexolo {

namespace {

// Sorted ahead of the top face it lies on, wherever on the tilted face it sits.
constexpr float kMarkBias = 0.3f;

// The active tile nearest the viewer (stacks grow toward -z).
CellHexa* TopTile(const Object& holder) {
    CellHexa* top = nullptr;
    float best = 0;
    for (Object* child : holder.Children()) {
        if (!child->ActiveSelf()) continue;
        CellHexa* tile = child->GetComponent<CellHexa>();
        if (tile == nullptr) continue;
        const float z = child->LocalPosition().z;
        if (top == nullptr || z < best) {
            top = tile;
            best = z;
        }
    }
    return top;
}

}  // namespace

void StackSymbol::Hide() {
    auto mark = mark_.lock();
    if (!mark || mark->IsDestroyed()) return;
    if (auto* renderer = mark->GetComponent<MeshRenderer>()) renderer->Visible = false;
    // Parked on the cell, so that it does not ride along on a tile that moves elsewhere.
    if (mark->Parent() != &Owner()) mark->SetParent(&Owner(), false);
}

MeshRenderer* StackSymbol::MarkOn(Object* tile) {
    std::shared_ptr<Object> mark = mark_.lock();
    if (!mark || mark->IsDestroyed()) {
        Object* made = GetWorld().CreateObject("Symbol", tile);
        made->AddComponent<MeshRenderer>()->DepthBias = kMarkBias;
        mark = made->Weak().lock();
        mark_ = mark;
    } else if (mark->Parent() != tile) {
        mark->SetParent(tile, false);
    }
    // On the top face (+y), the mark's x-y plane turned onto it.
    mark->SetLocalPosition({0, BoardTemplates::TileHeight * 1.01f, 0});
    mark->SetLocalEulerAngles({90, 0, 0});
    return mark->GetComponent<MeshRenderer>();
}

void StackSymbol::Update(float) {
    CellHexa* top = Holder != nullptr && TileSymbols::Shown ? TopTile(*Holder) : nullptr;
    if (top == nullptr || BoardHost::Instance == nullptr) {
        Hide();
        return;
    }
    const Materials& mats = BoardHost::Instance->GetMaterialFromColor(top->ColorId);
    MeshRenderer* renderer = MarkOn(&top->Owner());
    const MeshRef mesh = TileSymbols::Mark(top->ColorId);
    if (renderer->MeshData != mesh) renderer->MeshData = mesh;
    if (renderer->Materials.size() != 1 || renderer->Materials[0] != mats.SymbolInk)
        renderer->Materials = {mats.SymbolInk};
    renderer->Visible = mats.SymbolInk != nullptr;
}

}  // namespace hexolo
