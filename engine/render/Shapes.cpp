/*
 * Builds the meshes for tiles, plates, marks, boxes and pencils out of a few dimensions. Each
 * public function creates a Builder with its number of material slots, adds corner positions,
 * joins them into triangles by index and finishes with Done(). Rounded outlines are rings of
 * corners, joined by bands and closed by caps. All slots index the one position list, so
 * neighbouring parts can share a ring and meet without a gap.
 */
#include "engine/render/Shapes.h"

#include <cmath>

namespace hexolo::Shapes {

namespace {

constexpr float kPi = 3.14159265358979f;

// Collects positions and triangles for one mesh. Slot numbers must stay below the count given to
// the constructor, because Tri uses them directly as an index.
struct Builder {
    Mesh mesh;
    explicit Builder(int slots) { mesh.SubMeshes.resize(slots); }
    // The returned index stays valid while building, since positions are only ever appended.
    uint32_t Add(Vec3 p) {
        mesh.Positions.push_back(p);
        return static_cast<uint32_t>(mesh.Positions.size() - 1);
    }
    void Tri(int slot, uint32_t a, uint32_t b, uint32_t c) {
        auto& ix = mesh.SubMeshes[slot].Indices;
        ix.insert(ix.end(), {a, b, c});
    }
    // Splits along the a-c diagonal, so the corners must follow the outline in order; a crossed
    // order would make the halves overlap.
    void Quad(int slot, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Tri(slot, a, b, c);
        Tri(slot, a, c, d);
    }
    // A ring of n corners in the x-z plane at height y.
    std::vector<uint32_t> RingY(int n, float radius, float y, float phase = 0) {
        std::vector<uint32_t> ids;
        for (int i = 0; i < n; ++i) {
            // The first corner is not repeated at the end, so code that walks a ring has to wrap
            // round. Six corners at phase 0 lie at 0, 60, ... 300 degrees.
            float a = phase + 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
            ids.push_back(Add({radius * std::cos(a), y, radius * std::sin(a)}));
        }
        return ids;
    }
    // Side band between two rings, outward facing.
    void Band(int slot, const std::vector<uint32_t>& lower, const std::vector<uint32_t>& upper) {
        // Only the lower ring is measured: the upper one needs as many corners, and corners of
        // equal index are joined, so both should start at the same angle.
        size_t n = lower.size();
        for (size_t i = 0; i < n; ++i) {
            // Closes the loop: after corner 5 of 6 comes corner 0.
            size_t j = (i + 1) % n;
            Quad(slot, lower[i], upper[i], upper[j], lower[j]);
        }
    }
    // Fan over a ring; `up` chooses which side faces out.
    void Cap(int slot, const std::vector<uint32_t>& ring, Vec3 centre, bool up) {
        // Each cap gets a centre vertex of its own. A centre outside the ring's plane turns the
        // fan into a cone, which is how Pencil forms its tip.
        uint32_t c = Add(centre);
        size_t n = ring.size();
        for (size_t i = 0; i < n; ++i) {
            size_t j = (i + 1) % n;
            if (up)
                Tri(slot, c, ring[j], ring[i]);
            else
                Tri(slot, c, ring[i], ring[j]);
        }
    }
    // Moves the mesh out, so this must be the last call on a builder.
    MeshRef Done() { return std::make_shared<const Mesh>(std::move(mesh)); }
};

}  // namespace

MeshRef HexPrism(float radius, float height) {
    Builder b(5);
    // For radius 1 and height 1 the edge band ends at 0.18, the sides at 0.78, and the bevel rises
    // from there to 1 while narrowing to 0.9.
    const float edge = height * 0.18f, bevel = height * 0.22f, inset = radius * 0.1f;
    auto base = b.RingY(6, radius, 0);
    auto edgeTop = b.RingY(6, radius, edge);
    auto sideTop = b.RingY(6, radius, height - bevel);
    auto topRim = b.RingY(6, radius - inset, height);
    b.Band(kTileEdge, base, edgeTop);
    b.Band(kTileSide, edgeTop, sideTop);
    b.Band(kTileBevel, sideTop, topRim);
    b.Cap(kTileTop, topRim, {0, height, 0}, true);
    b.Cap(kTileBottom, base, {0, 0, 0}, false);
    return b.Done();
}

MeshRef HexPlate(float radius, float thickness) {
    Builder b(1);
    std::vector<uint32_t> front, back;
    // Both rings use the same angles, so front[i] and back[i] differ only in z and the side walls
    // run straight back.
    for (int i = 0; i < 6; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / 6;
        front.push_back(b.Add({radius * std::cos(a), radius * std::sin(a), 0}));
        back.push_back(b.Add({radius * std::cos(a), radius * std::sin(a), thickness}));
    }
    uint32_t cf = b.Add({0, 0, 0}), cb = b.Add({0, 0, thickness});
    for (int i = 0; i < 6; ++i) {
        int j = (i + 1) % 6;
        b.Tri(0, cf, front[i], front[j]);  // faces -z
        b.Tri(0, cb, back[j], back[i]);
        b.Quad(0, front[i], back[i], back[j], front[j]);
    }
    return b.Done();
}

namespace {

// A ring of n corners in the x-y plane at depth z.
std::vector<uint32_t> RingZ(Builder& b, int n, float radius, float z, float phase = 0) {
    std::vector<uint32_t> ids;
    for (int i = 0; i < n; ++i) {
        const float a = phase + 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        ids.push_back(b.Add({radius * std::cos(a), radius * std::sin(a), z}));
    }
    return ids;
}

// A fan over a ring in the x-y plane at depth z.
void CapZ(Builder& b, int slot, const std::vector<uint32_t>& ring, float z, bool front) {
    // The centre sits on the z axis at the depth passed in, so the cap is flat only if z matches
    // the ring's own depth.
    const uint32_t c = b.Add({0, 0, z});
    for (size_t i = 0; i < ring.size(); ++i) {
        const size_t j = (i + 1) % ring.size();
        if (front)
            b.Tri(slot, c, ring[i], ring[j]);
        else
            b.Tri(slot, c, ring[j], ring[i]);
    }
}

}  // namespace

MeshRef BevelPlate(float radius, float thickness, float bevel, float baseRadius, float baseDepth) {
    Builder b(2);
    // The plate's sides and back lie inside the base: the bevel runs down to the base's face.
    const float baseFace = thickness * 0.5f;
    // With radius 1, bevel 0.1 and thickness 0.2, the face has radius 0.9 at z = 0 and the rim
    // radius 1 at z = 0.1.
    const auto face = RingZ(b, 6, radius - bevel, 0);
    const auto rim = RingZ(b, 6, radius, baseFace);
    CapZ(b, 0, face, 0, true);
    b.Band(0, face, rim);
    // Starts at the rim's depth so the bevel meets the base without a gap; baseRadius must exceed
    // radius for the base to show around the plate.
    const auto baseFront = RingZ(b, 6, baseRadius, baseFace);
    const auto baseBack = RingZ(b, 6, baseRadius, baseDepth);
    CapZ(b, 1, baseFront, baseFace, true);
    b.Band(1, baseFront, baseBack);  // no back: the front always hides it
    return b.Done();
}

MeshRef NGonPlate(int sides, float radius, float thickness, float phase) {
    Builder b(1);
    // Both rings take the same phase; otherwise the side walls would twist.
    const auto front = RingZ(b, sides, radius, 0, phase);
    const auto back = RingZ(b, sides, radius, thickness, phase);
    CapZ(b, 0, front, 0, true);
    b.Band(0, front, back);
    CapZ(b, 0, back, thickness, false);
    return b.Done();
}

MeshRef FlatPolygons(const std::vector<std::vector<Vec2>>& polygons, bool slotEach) {
    Builder b(slotEach ? static_cast<int>(polygons.size()) : 1);
    for (size_t k = 0; k < polygons.size(); ++k) {
        const auto& polygon = polygons[k];
        // Fewer than three corners enclose no area. With slotEach the skipped polygon still keeps
        // an empty submesh, so later polygons stay matched to their materials.
        if (polygon.size() < 3) continue;
        const int slot = slotEach ? static_cast<int>(k) : 0;
        std::vector<uint32_t> ids;
        for (const Vec2& p : polygon) ids.push_back(b.Add({p.x, p.y, 0}));
        // Fans out from the first corner, which is only right for convex outlines. Five corners
        // give three triangles: 0-1-2, 0-2-3 and 0-3-4.
        for (size_t i = 1; i + 1 < ids.size(); ++i) b.Tri(slot, ids[0], ids[i], ids[i + 1]);
    }
    return b.Done();
}

MeshRef BevelBox(float sx, float sy, float sz, float bevel) {
    Builder b(1);
    const float x = sx / 2, y = sy / 2, z = sz / 2;
    // Returns the corners in order around the rectangle, so the result serves both as a ring for
    // Band and as the corners of a Quad.
    auto rect = [&](float hx, float hy, float at) {
        return std::vector<uint32_t>{b.Add({-hx, -hy, at}), b.Add({hx, -hy, at}),
                                     b.Add({hx, hy, at}), b.Add({-hx, hy, at})};
    };
    const auto face = rect(x - bevel, y - bevel, -z);
    // The slope goes back 0.7 of what it goes in: a bevel of 0.1 insets the face by 0.1 but is
    // only 0.07 deep.
    const auto rim = rect(x, y, -z + bevel * 0.7f);
    const auto back = rect(x, y, z);
    b.Quad(0, face[0], face[1], face[2], face[3]);
    b.Band(0, face, rim);
    b.Band(0, rim, back);
    // Listed in reverse so that this face turns the opposite way to the front one.
    b.Quad(0, back[3], back[2], back[1], back[0]);
    return b.Done();
}

MeshRef Box(float sx, float sy, float sz) {
    Builder b(1);
    float x = sx / 2, y = sy / 2, z = sz / 2;
    // The bits of a corner's index choose its signs: bit 0 is x, bit 1 is y, bit 2 is z. Corner 5
    // (binary 101) is therefore +x, -y, +z.
    uint32_t v[8];
    for (int i = 0; i < 8; ++i)
        v[i] = b.Add({(i & 1) ? x : -x, (i & 2) ? y : -y, (i & 4) ? z : -z});
    b.Quad(0, v[0], v[2], v[3], v[1]);  // -z
    b.Quad(0, v[4], v[5], v[7], v[6]);  // +z
    // The four corners of a face share one bit: 0, 4, 6 and 2 all have bit 0 clear, which puts
    // them at -x.
    b.Quad(0, v[0], v[4], v[6], v[2]);  // -x
    b.Quad(0, v[1], v[3], v[7], v[5]);  // +x
    b.Quad(0, v[0], v[1], v[5], v[4]);  // -y
    b.Quad(0, v[2], v[6], v[7], v[3]);  // +y
    return b.Done();
}

MeshRef Pencil(int sides, float radius, float length, float tipLength) {
    Builder b(2);
    auto base = b.RingY(sides, radius, 0);
    auto top = b.RingY(sides, radius, length);
    b.Band(0, base, top);
    b.Cap(0, base, {0, 0, 0}, false);
    // Without a tip the flat end goes to the body's slot; slot 1 stays present but empty, so the
    // material numbering does not change.
    if (tipLength > 0)
        b.Cap(1, top, {0, length + tipLength, 0}, true);
    else
        b.Cap(0, top, {0, length, 0}, true);
    return b.Done();
}

}  // namespace hexolo::Shapes
