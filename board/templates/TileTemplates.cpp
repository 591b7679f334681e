/*
 * Builds the hexagonal tile and the pencil, each as a new object under the given parent with its
 * component and renderer attached. Both functions hand back the component, through which the
 * caller reaches the object.
 */
#include "board/CellHexa.h"
#include "board/Pencil.h"
#include "board/templates/BoardLooks.h"
#include "board/templates/BoardTemplates.h"
#include "board/templates/TemplateParts.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"

namespace hexolo::BoardTemplates {

using namespace TemplateParts;

CellHexa* CreateTile(World& world, Object* parent) {
    Object* obj = world.CreateObject("Hexa", parent);
    // The same rest rotation as the wood layers, so a tile and a layer lie the same way relative
    // to their parents.
    obj->SetLocalEulerAngles(CellHexa::RestRotation);
    auto* tile = obj->AddComponent<CellHexa>();
    tile->Mesh = AddRenderer(obj, Shapes::HexPrism(TileRadius, TileHeight),
                             std::vector<MaterialRef>(5, BoardLooks::Get().Tile));
    return tile;
}

Pencil* CreatePencil(World& world, Object* parent) {
    const BoardLooks& looks = BoardLooks::Get();
    constexpr float radius = 0.0008f, length = 0.016f, tip = 0.004f;
    const MeshRef body = Shapes::Pencil(6, radius, length, tip);
    const MeshRef band = Shapes::Box(radius * 2.2f, radius * 1.5f, radius * 2.2f);
    Object* obj = world.CreateObject("Pencil", parent);
    auto* pencil = obj->AddComponent<Pencil>();
    pencil->AllPen = AddRenderer(obj, Merge(*body, *band, Vec3::Zero()),
                                 {looks.Tile, looks.PencilWood, looks.Tile});
    // The pencil starts inactive, so it shows only after something activates its object.
    obj->SetActive(false);
    return pencil;
}

}  // namespace hexolo::BoardTemplates
