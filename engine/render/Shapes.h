#pragma once

#include "engine/render/Mesh.h"

namespace hexolo::Shapes {

// Slots of a tile prism's five materials.
enum TileSlot : int { kTileTop = 0, kTileBottom = 1, kTileSide = 2, kTileBevel = 3, kTileEdge = 4 };

// A hexagonal tile: a flat six-sided prism around the local +y axis (top face at +y, the base at
// y = 0), corners at 0, 60, ... degrees in the x-z plane, so under a rotation of (-90, 0, 0) it
// lies flat-topped in its holder's x-y plane with its top toward the viewer (-z). Five submeshes:
// top, bottom, sides, a bevel ring round the top and a thin edge band round the base.
MeshRef HexPrism(float radius, float height);

// A cell's base plate: a thin hexagon in the x-y plane, corners at 0, 60, ... degrees, facing -z
// (the viewer), `thickness` deep toward +z. One submesh.
MeshRef HexPlate(float radius, float thickness);

// An axis-aligned box centred on the origin. One submesh.
MeshRef Box(float sx, float sy, float sz);

// An n-sided prism along +y from y = 0 to y = length, with a pointed tip of `tipLength` on top
// (0 for none): a pencil or a handle. Two submeshes: body and tip.
MeshRef Pencil(int sides, float radius, float length, float tipLength);

}  // namespace hexolo::Shapes
