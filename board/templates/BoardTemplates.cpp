/*
 * Assembles the object trees for cells, tiles, pencils and the ice and wood covers, and wires
 * their parts into the fields of the component each factory returns. A factory makes a root
 * object, adds the main component, then hangs meshes and debris bursts on it through the helpers
 * at the top. Materials come from one shared set made on first use. Placing the root is left to
 * the caller.
 */
#include "board/templates/BoardTemplates.h"

#include <cmath>

#include "board/CellHexa.h"
#include "board/CellIce.h"
#include "board/CellLabel.h"
#include "board/CellLane.h"
#include "board/CellWood.h"
#include "board/DebrisBody.h"
#include "board/ItemCrack.h"
#include "board/Pencil.h"
#include "engine/camera/Collider2D.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"

namespace hexolo::BoardTemplates {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kDebrisPieces = 4;

MeshRenderer* AddRenderer(Object* obj, MeshRef mesh, std::vector<MaterialRef> mats) {
    auto* renderer = obj->AddComponent<MeshRenderer>();
    renderer->MeshData = std::move(mesh);
    renderer->Materials = std::move(mats);
    return renderer;
}

Object* MeshObject(World& world, Object* parent, std::string name, MeshRef mesh, MaterialRef mat) {
    Object* obj = world.CreateObject(std::move(name), parent);
    AddRenderer(obj, std::move(mesh), {std::move(mat)});
    return obj;
}

// `extra`'s submeshes become further slots of `base`.
MeshRef Merge(const Mesh& base, const Mesh& extra, const Vec3& offset) {
    auto mesh = std::make_shared<Mesh>(base);
    // Taken before anything is appended: with 12 positions in `base`, index 3 of `extra` becomes
    // 15. Without the shift its triangles would use the corners of `base`.
    const auto first = static_cast<uint32_t>(mesh->Positions.size());
    for (const Vec3& p : extra.Positions) mesh->Positions.push_back(p + offset);
    for (const Mesh::SubMesh& sub : extra.SubMeshes) {
        Mesh::SubMesh moved;
        for (uint32_t i : sub.Indices) moved.Indices.push_back(i + first);
        mesh->SubMeshes.push_back(std::move(moved));
    }
    return mesh;
}

// A hidden burst of small pieces under `parent`.
ItemCrack* CreateCrack(World& world, Object* parent, std::string name, float pieceSize,
                       const MaterialRef& mat) {
    Object* obj = world.CreateObject(std::move(name), parent);
    auto* crack = obj->AddComponent<ItemCrack>();
    const MeshRef piece = Shapes::Box(pieceSize, pieceSize, pieceSize);
    for (int i = 0; i < kDebrisPieces; ++i) {
        Object* bit = MeshObject(world, obj, "Piece" + std::to_string(i), piece, mat);
        // Four pieces give angles of 0, 90, 180 and 270 degrees, each one pieceSize from the
        // middle, so neighbouring boxes meet at an edge and do not overlap.
        const float a = 2 * kPi * static_cast<float>(i) / kDebrisPieces;
        bit->SetLocalPosition({pieceSize * std::cos(a), pieceSize * std::sin(a), 0});
        crack->RigidbodyList.push_back(bit->AddComponent<DebrisBody>());
    }
    obj->SetActive(false);
    return crack;
}

// Ice goes by count, entry 0 being count 1, and gets more opaque as it grows; Wood goes by layer,
// from the plate outward.
struct Looks {
    MaterialRef Plate = MakeMaterial("Plate", Color::FromHex(0x3b4a6b));
    MaterialRef Lock = MakeMaterial("LockIcon", Color::FromHex(0xf2c14e), 0.5f);
    MaterialRef Watch = MakeMaterial("WatchIcon", Color::FromHex(0x59c36a), 0.5f);
    MaterialRef WatchMark = MakeMaterial("WatchMark", Color::White(), 1.f);
    MaterialRef Tile = MakeMaterial("Tile", Color::White());
    MaterialRef PencilWood = MakeMaterial("PencilWood", Color::FromHex(0xe8c99b));
    MaterialRef Ice[3] = {MakeMaterial("Ice1", Color::FromHex(0xcdeefd, 0.35f), 0.3f),
                          MakeMaterial("Ice2", Color::FromHex(0xa9e0fa, 0.55f), 0.3f),
                          MakeMaterial("Ice3", Color::FromHex(0x84d0f5, 0.75f), 0.3f)};
    MaterialRef IceBit = MakeMaterial("IceBit", Color::FromHex(0xdff6ff, 0.8f), 0.3f);
    MaterialRef Wood[3] = {MakeMaterial("Wood1", Color::FromHex(0xa0703f)),
                           MakeMaterial("Wood2", Color::FromHex(0x8a5d32)),
                           MakeMaterial("Wood3", Color::FromHex(0x734b27))};
    MaterialRef WoodBit = MakeMaterial("WoodBit", Color::FromHex(0x6b4423));
};

const Looks& GetLooks() {
    static const Looks looks;
    return looks;
}

// Corners run anticlockwise from the +x axis, with `radius` measured to a corner: for 0.45 the
// first two are (0.45, 0) and about (0.225, 0.39).
std::vector<Vec2> HexOutline(float radius) {
    std::vector<Vec2> points;
    for (int i = 0; i < 6; ++i) {
        const float a = kPi / 3 * static_cast<float>(i);
        points.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return points;
}

}  // namespace

CellLane* CreateCell(World& world, Object* parent, std::string name) {
    const Looks& looks = GetLooks();
    Object* root = world.CreateObject(std::move(name), parent);
    auto* cell = root->AddComponent<CellLane>();
    // The collider takes the full radius while the plate is drawn at 0.96 of it (0.432), so it
    // reaches slightly past the plate's edge into the gap between cells.
    root->AddComponent<PolygonCollider2D>()->Points = HexOutline(PlateRadius);

    Object* plate = MeshObject(world, root, "Plate",
                               Shapes::HexPlate(PlateRadius * 0.96f, PlateThickness), looks.Plate);
    cell->LaneObject = plate->GetComponent<MeshRenderer>();

    // The stack hangs on a carrier of its own, so moving MoveObject takes the tiles along while
    // the plate, collider and icons stay put.
    cell->MoveObject = world.CreateObject("MoveObject", root);
    cell->HexaObject = world.CreateObject("HexaObject", cell->MoveObject);
    cell->HexaObject->SetLocalScale(Vec3::One() * HolderScale);

    // A padlock: body and shackle, with the lock score under it.
    cell->ObjectLock =
        MeshObject(world, root, "Lock", Shapes::Box(0.22f, 0.16f, 0.02f), looks.Lock);
    cell->ObjectLock->SetLocalPosition({0, 0.06f, -0.06f});
    // The legs' outer edges lie at 0.075 + 0.0175 = 0.0925, half the width of the bar across them.
    // They start at y 0.04, inside the body, whose top is at 0.08.
    for (float x : {-0.075f, 0.075f})
        MeshObject(world, cell->ObjectLock, "Shackle", Shapes::Box(0.035f, 0.12f, 0.02f),
                   looks.Lock)
            ->SetLocalPosition({x, 0.1f, 0});
    MeshObject(world, cell->ObjectLock, "ShackleTop", Shapes::Box(0.185f, 0.035f, 0.02f),
               looks.Lock)
        ->SetLocalPosition({0, 0.16f, 0});
    Object* label = world.CreateObject("TextCountLock", cell->ObjectLock);
    label->SetLocalPosition({0, -0.2f, -0.01f});
    cell->TextCountLock = label->AddComponent<CellLabel>();
    cell->ObjectLock->SetActive(false);

    // A screen with a play mark: the cell opens for a watched advert.
    cell->ObjectWatch =
        MeshObject(world, root, "Watch", Shapes::Box(0.34f, 0.24f, 0.02f), looks.Watch);
    cell->ObjectWatch->SetLocalPosition({0, 0, -0.06f});
    // Three sides and no tip make a triangular prism. The turn about x brings its axis from y to
    // z, so the triangle faces the viewer, just ahead of the screen's front at z -0.01.
    Object* play = MeshObject(world, cell->ObjectWatch, "Play", Shapes::Pencil(3, 0.08f, 0.01f, 0),
                              looks.WatchMark);
    play->SetLocalPosition({0.01f, 0, -0.012f});
    play->SetLocalEulerAngles({-90, 0, 0});
    cell->ObjectWatch->SetActive(false);
    return cell;
}

CellHexa* CreateTile(World& world, Object* parent) {
    Object* obj = world.CreateObject("Hexa", parent);
    obj->SetLocalEulerAngles(CellHexa::RestRotation);
    auto* tile = obj->AddComponent<CellHexa>();
    tile->Mesh = AddRenderer(obj, Shapes::HexPrism(TileRadius, TileHeight),
                             std::vector<MaterialRef>(5, GetLooks().Tile));
    return tile;
}

Pencil* CreatePencil(World& world, Object* parent) {
    const Looks& looks = GetLooks();
    constexpr float radius = 0.0008f, length = 0.016f, tip = 0.004f;
    const MeshRef body = Shapes::Pencil(6, radius, length, tip);
    const MeshRef band = Shapes::Box(radius * 2.2f, radius * 1.5f, radius * 2.2f);
    Object* obj = world.CreateObject("Pencil", parent);
    auto* pencil = obj->AddComponent<Pencil>();
    // The body fills slots 0 and 1 and the merged band becomes slot 2, so the materials must keep
    // this order.
    pencil->AllPen = AddRenderer(obj, Merge(*body, *band, Vec3::Zero()),
                                 {looks.Tile, looks.PencilWood, looks.Tile});
    obj->SetActive(false);
    return pencil;
}

CellIce* CreateIce(World& world, Object* parent) {
    const Looks& looks = GetLooks();
    Object* root = world.CreateObject("Ice", parent);
    // The whole cover takes a tile's rest rotation, so the shells line up with the prism they
    // enclose.
    root->SetLocalEulerAngles(CellHexa::RestRotation);
    auto* ice = root->AddComponent<CellIce>();
    // 6% wider and 10% taller than a tile, so the sides and top lie outside the tile's instead of
    // in the same planes. The three looks share this mesh and differ in material.
    const MeshRef shell = Shapes::HexPrism(TileRadius * 1.06f, TileHeight * 1.1f);
    for (int i = 0; i < 3; ++i) {
        Object* look =
            MeshObject(world, root, "IceLook" + std::to_string(i + 1), shell, looks.Ice[i]);
        look->SetActive(false);
        ice->IceObject.push_back(look);
        ice->CrackObject.push_back(CreateCrack(world, root, "IceCrack" + std::to_string(i),
                                               TileRadius * 0.3f, looks.IceBit));
    }
    return ice;
}

CellWood* CreateWood(World& world, Object* parent) {
    const Looks& looks = GetLooks();
    Object* root = world.CreateObject("Wood", parent);
    auto* wood = root->AddComponent<CellWood>();
    // Also the step between layers, which puts them at z -0.03, -0.07 and -0.11, so that each
    // rests on the one before.
    constexpr float layerHeight = 0.04f;
    const MeshRef layer = Shapes::HexPrism(PlateRadius * 0.92f, layerHeight);
    for (int i = 0; i < 3; ++i) {
        Object* obj =
            MeshObject(world, root, "WoodLayer" + std::to_string(i), layer, looks.Wood[i]);
        // Each layer is turned, not the root: under a root turned about x, the z offset below
        // would shift the layers along the board instead of toward the viewer.
        obj->SetLocalEulerAngles(CellHexa::RestRotation);
        // Layers stack toward the viewer, in front of the plate.
        obj->SetLocalPosition({0, 0, -0.03f - layerHeight * static_cast<float>(i)});
        wood->WoodObject.push_back(obj);
        wood->CrackObject.push_back(
            CreateCrack(world, root, "WoodCrack" + std::to_string(i), 0.06f, looks.WoodBit));
    }
    return wood;
}

}  // namespace hexolo::BoardTemplates
