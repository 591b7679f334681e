#pragma once

#include <string>

namespace hexolo {

class World;
class Object;
class CellLane;
class CellHexa;
class Pencil;
class CellIce;
class CellWood;

// Factories for the board's object trees (the scene's templates). Each builds a fresh tree under
// `parent` and returns its main component.
namespace BoardTemplates {

// Tile holders are scaled so that the stack spacing (0.0025 local) is one tile thickness.
constexpr float HolderScale = 40.f;
constexpr float TileRadius = 0.42f / HolderScale;  // ~0.42 world units
constexpr float TileHeight = 0.0025f;              // ~0.1 world units
constexpr float PlateRadius = 0.45f;               // cells are 0.675 apart in x, 0.8 in y
constexpr float PlateThickness = 0.05f;

// A board cell: base plate (LaneObject) with a hexagonal collider on the cell object, the
// MoveObject carrier holding HexaObject, the lock icon with its score label and the watch icon
// (both hidden).
CellLane* CreateCell(World& world, Object* parent, std::string name = "Cell");
// A tile: a hexagonal prism with five material slots, at rest rotation (-90, 0, 0).
CellHexa* CreateTile(World& world, Object* parent);
// A pencil with three material slots (slots 0 and 2 take the tile colour).
Pencil* CreatePencil(World& world, Object* parent);
// An ice cover for one tile: three looks and three debris bursts, all hidden.
CellIce* CreateIce(World& world, Object* parent);
// A wood cover for one cell: three layers (shown) and three debris bursts (hidden).
CellWood* CreateWood(World& world, Object* parent);

}  // namespace BoardTemplates
}  // namespace hexolo
