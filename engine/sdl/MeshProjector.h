#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Matrix.h"
#include "engine/render/Color.h"
#include "engine/render/Mesh.h"

namespace hexolo {

class World;
class Object;
class MeshRenderer;

// One shaded flat face in output pixels (y down from the top edge), ready to fill: a convex
// polygon, its corners in order around it. A mesh's coplanar triangles of one colour that make
// up a convex face come as that one face, so the fill walks its rows once.
struct ScreenFace {
    static constexpr uint32_t kMaxCorners = 8;
    float X[kMaxCorners]{}, Y[kMaxCorners]{};
    uint32_t Count = 0;  // corners, 3 up to kMaxCorners
    Color Fill;
    uint32_t Mesh = 0;  // which projected mesh it belongs to (an index into the hulls)

    static ScreenFace Triangle(float x0, float y0, float x1, float y1, float x2, float y2,
                               Color fill, uint32_t mesh = 0) {
        ScreenFace f;
        f.X[0] = x0, f.X[1] = x1, f.X[2] = x2;
        f.Y[0] = y0, f.Y[1] = y1, f.Y[2] = y2;
        f.Count = 3;
        f.Fill = fill;
        f.Mesh = mesh;
        return f;
    }
};

// The outline of one projected mesh: the convex hull of its corners truncated to whole output
// pixels. Every triangle of the mesh, with its corners truncated the same way, lies inside it.
struct ScreenHull {
    uint32_t First = 0, Count = 0;  // into MeshProjector::HullPoints()
};

// The CPU half of the mesh pass: every active, visible MeshRenderer's triangles projected through
// the main camera (orthographic, looking along +z, OrthographicSize world units = half the
// output height), flat-shaded and sorted back to front. Faces turned away from the viewer and
// faces seen edge-on are dropped; meshes are taken as convex, so each face's normal is turned
// away from its mesh's centre and the mesh's own winding does not matter.
// Faces come in triangle order within a mesh and far faces first.
class MeshProjector {
  public:
    // Fills `out` (cleared first). Nothing without a main camera or with an empty output. With
    // `aboveUi`, the faces of meshes under an enabled AboveUi go there instead (sorted the same
    // way; their Mesh indices run through the same hulls).
    void Project(World& world, int outputWidth, int outputHeight, std::vector<ScreenFace>& out,
                 std::vector<ScreenFace>* aboveUi = nullptr);

    // Of the last Project, by ScreenFace::Mesh.
    const std::vector<ScreenHull>& Hulls() const { return hulls_; }
    const std::vector<Vec2>& HullPoints() const { return hullPoints_; }

    // A world point as the last Project saw it: output pixels in x and y, camera depth in z.
    Vec3 ToOutput(const Vec3& world) const;
    // Whether a face of the last Project nearer than `depth` covers the output point (x, y):
    // what lies there at that depth is hidden.
    bool Covers(float x, float y, float depth) const;

  private:
    // What a material slot contributes to the picture.
    struct Look {
        bool Drawn = false;
        Color Base;
        float Emission = 0;
        bool operator==(const Look&) const = default;
    };
    // One renderer's projection, kept while its mesh, place and materials stay the same: most
    // objects stand still from one frame to the next.
    struct Projected {
        const MeshRenderer* Renderer = nullptr;
        MeshRef Source;  // held, so the address cannot come back as another mesh
        Mat4 ToCamera;
        std::vector<Look> Looks;
        float DepthBias = 0;
        std::vector<ScreenFace> Faces;
        std::vector<float> Depths;  // of each face's centre
        std::vector<Vec2> Hull;
        float MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;  // the hull's bounds
        uint64_t Frame = 0;
    };

    void Walk(const Object& object, const Mat4& parentToCamera, bool aboveUi);
    void AddMesh(const MeshRenderer& renderer, const Mat4& toCamera, bool aboveUi);
    void ProjectMesh(const Mesh& mesh, const Mat4& toCamera, Projected& out);
    // One kept triangle of a mesh, before coplanar ones are joined.
    struct Kept {
        ScreenFace Face;
        Vec3 Normal;  // unit, camera space
        float Plane;  // Dot(Normal, a corner)
        float Depth;
        float Area;  // in output pixels
        bool Joined = false;
    };
    void JoinFaces(Projected& out);
    void BuildHull(std::vector<Vec2>& hull);
    void SortKeys();

    float scale_ = 1, centreX_ = 0, centreY_ = 0;
    Mat4 worldToCamera_;
    uint64_t frame_ = 0;
    // Projections in the order the renderers were met in the last frame, which seldom changes,
    // so a renderer is mostly found where it was; `where_` finds one whose place moved.
    Projected& CacheFor(const MeshRenderer& renderer);
    std::vector<Projected> cache_;
    std::unordered_map<const MeshRenderer*, size_t> where_;
    size_t visited_ = 0;
    bool reordered_ = false;
    std::vector<Look> looks_;
    std::vector<Vec3> cameraSpace_;
    std::vector<Vec2> corners_;
    std::vector<ScreenHull> hulls_;
    std::vector<bool> hullAboveUi_;  // by hull
    std::vector<Vec2> hullPoints_;
    std::vector<Kept> kept_;
    std::vector<Vec2> joined_, hullScratch_;
    std::vector<size_t> members_;
    // A kept face as this frame places it; valid until Project returns.
    struct Placed {
        const ScreenFace* Face;
        uint32_t Mesh;
    };
    std::vector<Placed> faces_;   // scene order
    std::vector<uint64_t> keys_;  // far first, then scene order (low 32 bits)
    std::vector<uint64_t> sortScratch_;
};

}  // namespace hexolo
