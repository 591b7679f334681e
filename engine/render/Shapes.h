#pragma once

#include <vector>

#include "engine/math/Vector.h"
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

// A cell's plate with a bevelled rim, standing on a wider base slab. Both lie in the x-y plane
// with corners at 0, 60, ... degrees, facing -z (the viewer). Slot 0, the plate: a face of
// radius - bevel at z = 0 and a bevel ring out to `radius` at z = `thickness` / 2. Slot 1, the
// base: a hexagon of `baseRadius` from there back to `baseDepth`, so the plate stands proud of
// it; the bases of neighbouring cells overlap into one slab. Only what can be seen from the
// front is built.
MeshRef BevelPlate(float radius, float thickness, float bevel, float baseRadius, float baseDepth);

// An n-sided plate: like HexPlate with `sides` corners (the first at `phase` radians).
MeshRef NGonPlate(int sides, float radius, float thickness, float phase = 0);

// Flat convex polygons in the x-y plane at z = 0, each its own fan: marks drawn on a surface
// (cracks, plank seams, a play sign). Corners in order around each polygon. All in one submesh,
// or with `slotEach` each polygon in a submesh of its own (layers of a soft shadow).
MeshRef FlatPolygons(const std::vector<std::vector<Vec2>>& polygons, bool slotEach = false);

// A box centred on the origin whose front (-z) edges are bevelled by `bevel`: the front face
// inset by it, a sloped ring out to the full size, then the sides. One submesh.
MeshRef BevelBox(float sx, float sy, float sz, float bevel);

// An axis-aligned box centred on the origin. One submesh.
MeshRef Box(float sx, float sy, float sz);

// An n-sided prism along +y from y = 0 to y = length, with a pointed tip of `tipLength` on top
// (0 for none): a pencil or a handle. Two submeshes: body and tip.
MeshRef Pencil(int sides, float radius, float length, float tipLength);

}  // namespace hexolo::Shapes
