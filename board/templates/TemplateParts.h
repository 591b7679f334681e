#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace hexolo {

class World;
class Object;
class MeshRenderer;
class ItemCrack;

// What the board's templates are built from: mesh objects, outlines and the marks drawn on
// surfaces (cracks, plank seams, highlights).
namespace TemplateParts {

MeshRenderer* AddRenderer(Object* obj, MeshRef mesh, std::vector<MaterialRef> mats);
// An object under `parent` drawing `mesh`, every slot in `mat`.
Object* MeshObject(World& world, Object* parent, std::string name, MeshRef mesh, MaterialRef mat);
// `extra`'s submeshes become further slots of `base`.
MeshRef Merge(const Mesh& base, const Mesh& extra, const Vec3& offset);

// A regular hexagon of `radius` around `centre`, corners at 0, 60, ... degrees.
std::vector<Vec2> Hexagon(Vec2 centre, float radius);
// A straight stroke from a to b of the given half width: a convex quad.
std::vector<Vec2> Stroke(Vec2 a, Vec2 b, float halfWidth);
// Strokes along a polyline, one per segment.
void AddPolyline(std::vector<std::vector<Vec2>>& out, const std::vector<Vec2>& points,
                 float halfWidth);
// The part of a convex polygon between the lines y = y0 and y = y1 (y0 < y1).
std::vector<Vec2> ClipStrip(const std::vector<Vec2>& polygon, float y0, float y1);
// Every point scaled by `s`.
std::vector<std::vector<Vec2>> Scaled(std::vector<std::vector<Vec2>> polygons, float s);

// Flat polygons lying on a surface: an object under `parent` at `at`, turned by `euler` so its
// x-y plane lies on the surface, sorted ahead of the surface by `bias` world units.
Object* SurfaceMark(World& world, Object* parent, std::string name,
                    const std::vector<std::vector<Vec2>>& polygons, MaterialRef mat, Vec3 at,
                    Vec3 euler, float bias);

// A hidden burst of small pieces under `parent`.
ItemCrack* CreateCrack(World& world, Object* parent, std::string name, float pieceSize,
                       const MaterialRef& mat);

}  // namespace TemplateParts
}  // namespace hexolo
