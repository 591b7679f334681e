#include "engine/sdl/MeshProjector.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/AboveUi.h"
#include "engine/render/MeshRenderer.h"
#include "engine/sdl/Shading.h"

namespace hexolo {

namespace {

// Below this projected area (pixels squared) a face is seen edge-on and covers nothing.
constexpr float kMinArea = 0.02f;

// Corners of coplanar triangles agree to this much (camera units) to be joined.
constexpr float kPlaneSlack = 1e-4f;

// Andrew's monotone chain: the convex hull of `points` (sorted in place) into `hull`, counter-
// clockwise in y-down pixels, with no three corners on one line.
void ConvexHull(std::vector<Vec2>& points, std::vector<Vec2>& hull) {
    hull.clear();
    if (points.empty()) return;
    std::sort(points.begin(), points.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto turn = [](Vec2 o, Vec2 a, Vec2 b) { return Cross(a - o, b - o); };
    auto push = [&](Vec2 p, size_t floor) {
        while (hull.size() >= floor + 2 && turn(hull[hull.size() - 2], hull.back(), p) <= 0)
            hull.pop_back();
        hull.push_back(p);
    };
    for (const Vec2& p : points) push(p, 0);
    const size_t lower = hull.size() - 1;
    for (size_t i = points.size() - 1; i-- > 0;) push(points[i], lower);
    hull.pop_back();  // the first corner again
}

float HullArea(const std::vector<Vec2>& hull) {
    float twice = 0;
    for (size_t i = 0, j = hull.size() - 1; i < hull.size(); j = i++)
        twice += Cross(hull[j], hull[i]);
    return std::abs(twice) / 2;
}

// Maps a float to an unsigned integer of the same order.
uint32_t OrderedBits(float f) {
    uint32_t u = std::bit_cast<uint32_t>(f);
    return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
}

}  // namespace

void MeshProjector::Project(World& world, int outputWidth, int outputHeight,
                            std::vector<ScreenFace>& out, std::vector<ScreenFace>* aboveUi) {
    out.clear();
    if (aboveUi != nullptr) aboveUi->clear();
    hullAboveUi_.clear();
    faces_.clear();
    keys_.clear();
    hulls_.clear();
    hullPoints_.clear();
    Camera* camera = world.MainCamera();
    if (!camera || outputWidth <= 0 || outputHeight <= 0 || camera->OrthographicSize <= 0) return;
    const Object& eye = camera->Owner();
    const float scale = static_cast<float>(outputHeight) / (2.f * camera->ViewHalfHeight());
    const float centreX = static_cast<float>(outputWidth) / 2.f;
    const float centreY = static_cast<float>(outputHeight) / 2.f;
    if (scale != scale_ || centreX != centreX_ || centreY != centreY_) {
        cache_.clear();
        where_.clear();
    }
    scale_ = scale;
    centreX_ = centreX;
    centreY_ = centreY;
    ++frame_;
    visited_ = 0;
    reordered_ = false;
    Mat4 worldToCamera = Mat4::TRS(eye.Position(), eye.Rotation(), Vec3::One()).InverseAffine();
    worldToCamera_ = worldToCamera;
    for (const Object* root : world.Roots()) Walk(*root, worldToCamera, false);

    SortKeys();
    out.reserve(keys_.size());
    for (uint64_t key : keys_) {
        const Placed& placed = faces_[static_cast<uint32_t>(key)];
        std::vector<ScreenFace>& to =
            aboveUi != nullptr && hullAboveUi_[placed.Mesh] ? *aboveUi : out;
        to.push_back(*placed.Face);
        to.back().Mesh = placed.Mesh;
    }
    // Every renderer met sits below visited_; the rest were not met and go.
    if (cache_.size() > visited_) {
        cache_.resize(visited_);
        reordered_ = true;
    }
    if (reordered_) {
        where_.clear();
        for (size_t i = 0; i < cache_.size(); ++i) where_[cache_[i].Renderer] = i;
    }
}

Vec3 MeshProjector::ToOutput(const Vec3& world) const {
    const Vec3 p = worldToCamera_.MultiplyPoint(world);
    return {centreX_ + p.x * scale_, centreY_ - p.y * scale_, p.z};
}

bool MeshProjector::Covers(float x, float y, float depth) const {
    auto inside = [x, y](const ScreenFace& f) {
        float turn = 0;
        for (uint32_t i = 0, j = f.Count - 1; i < f.Count; j = i++) {
            const float c = (f.X[i] - f.X[j]) * (y - f.Y[j]) - (f.Y[i] - f.Y[j]) * (x - f.X[j]);
            if (c == 0) continue;
            if (turn == 0) turn = c;
            if ((c > 0) != (turn > 0)) return false;
        }
        return turn != 0;
    };
    for (size_t m = 0; m < visited_ && m < cache_.size(); ++m) {
        const Projected& p = cache_[m];
        if (p.Frame != frame_ || p.Faces.empty() || x < p.MinX || x > p.MaxX || y < p.MinY ||
            y > p.MaxY)
            continue;
        // By where the faces are, not where a bias sorts them.
        for (size_t i = 0; i < p.Faces.size(); ++i)
            if (p.Depths[i] + p.DepthBias < depth && inside(p.Faces[i])) return true;
    }
    return false;
}

MeshProjector::Projected& MeshProjector::CacheFor(const MeshRenderer& renderer) {
    // The frame's faces are pointers into kept projections: moving one must keep its buffers.
    static_assert(std::is_nothrow_move_constructible_v<Projected>);
    const size_t at = visited_++;
    if (at < cache_.size() && cache_[at].Renderer == &renderer) return cache_[at];
    reordered_ = true;
    if (at == cache_.size()) cache_.emplace_back();
    auto found = where_.find(&renderer);
    const size_t from = found == where_.end() ? SIZE_MAX : found->second;
    if (from != SIZE_MAX && from > at && from < cache_.size() &&
        cache_[from].Renderer == &renderer) {
        std::swap(cache_[at], cache_[from]);
        if (cache_[from].Renderer != nullptr) where_[cache_[from].Renderer] = from;
    } else {
        // Met for the first time: what sits here belongs to a renderer met later, if any, and
        // moves to the end.
        if (cache_[at].Renderer != nullptr) {
            Projected later = std::move(cache_[at]);
            cache_.push_back(std::move(later));
            where_[cache_.back().Renderer] = cache_.size() - 1;
        }
        cache_[at] = Projected{};
        cache_[at].Renderer = &renderer;
    }
    where_[&renderer] = at;
    return cache_[at];
}

void MeshProjector::SortKeys() {
    // The keys are made in scene order, so a stable sort on the depth half alone gives the
    // order of sorting the whole keys: four byte-wide counting passes.
    sortScratch_.resize(keys_.size());
    std::vector<uint64_t>* from = &keys_;
    std::vector<uint64_t>* to = &sortScratch_;
    for (int shift = 32; shift < 64; shift += 8) {
        size_t counts[257] = {};
        for (uint64_t k : *from) ++counts[((k >> shift) & 0xff) + 1];
        // A byte all keys share changes no order: its pass is left out (depths on a small
        // range share their top bytes). Skipping keeps the result in `from`.
        if (std::find(counts + 1, counts + 257, from->size()) != counts + 257) continue;
        for (int i = 1; i < 257; ++i) counts[i] += counts[i - 1];
        for (uint64_t k : *from) (*to)[counts[(k >> shift) & 0xff]++] = k;
        std::swap(from, to);
    }
    if (from != &keys_) keys_.swap(sortScratch_);
}

void MeshProjector::Walk(const Object& object, const Mat4& parentToCamera, bool aboveUi) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    // The object's kept answers tell without a cast that most objects (the UI) draw nothing.
    // An AboveUi lifts all of the object's renderers and all below it.
    if (!aboveUi)
        if (const auto* above = object.GetComponent<AboveUi>(); above && above->Enabled())
            aboveUi = true;
    const bool draws = object.GetComponent<MeshRenderer>() != nullptr;
    // A leaf with nothing to draw needs no transform.
    if (!draws && object.Children().empty()) return;
    const Mat4 toCamera = parentToCamera * Mat4::TRS(object.LocalPosition(), object.LocalRotation(),
                                                     object.LocalScale());
    if (draws)
        for (const auto& component : object.Components())
            if (auto* renderer = dynamic_cast<const MeshRenderer*>(component.get());
                renderer && renderer->Enabled() && renderer->Visible && renderer->MeshData)
                AddMesh(*renderer, toCamera, aboveUi);
    for (const Object* child : object.Children()) Walk(*child, toCamera, aboveUi);
}

void MeshProjector::AddMesh(const MeshRenderer& renderer, const Mat4& toCamera, bool aboveUi) {
    const Mesh& mesh = *renderer.MeshData;
    if (mesh.Positions.empty()) return;
    looks_.assign(mesh.SubMeshes.size(), Look{});
    for (size_t slot = 0; slot < mesh.SubMeshes.size(); ++slot) {
        const Material* material =
            slot < renderer.Materials.size() ? renderer.Materials[slot].get() : nullptr;
        if (material && material->BaseColor.a > 0)
            looks_[slot] = {true, material->BaseColor, material->Emission};
    }
    Projected& p = CacheFor(renderer);
    if (p.Frame == 0 || p.Source != renderer.MeshData ||
        std::memcmp(&p.ToCamera, &toCamera, sizeof toCamera) != 0 || p.Looks != looks_ ||
        p.DepthBias != renderer.DepthBias) {
        p.Source = renderer.MeshData;
        p.ToCamera = toCamera;
        p.Looks = looks_;
        p.DepthBias = renderer.DepthBias;
        ProjectMesh(mesh, toCamera, p);
    }
    p.Frame = frame_;
    if (p.Faces.empty()) return;

    const auto meshIndex = static_cast<uint32_t>(hulls_.size());
    for (size_t i = 0; i < p.Faces.size(); ++i) {
        auto index = static_cast<uint32_t>(faces_.size());
        keys_.push_back((static_cast<uint64_t>(~OrderedBits(p.Depths[i])) << 32) | index);
        faces_.push_back({&p.Faces[i], meshIndex});
    }
    ScreenHull hull{static_cast<uint32_t>(hullPoints_.size()),
                    static_cast<uint32_t>(p.Hull.size())};
    hullPoints_.insert(hullPoints_.end(), p.Hull.begin(), p.Hull.end());
    hulls_.push_back(hull);
    hullAboveUi_.push_back(aboveUi);
}

void MeshProjector::ProjectMesh(const Mesh& mesh, const Mat4& toCamera, Projected& out) {
    out.Faces.clear();
    out.Depths.clear();
    out.Hull.clear();
    cameraSpace_.clear();
    Vec3 centre{};
    for (const Vec3& p : mesh.Positions) {
        cameraSpace_.push_back(toCamera.MultiplyPoint(p));
        centre += cameraSpace_.back();
    }
    centre = centre / static_cast<float>(cameraSpace_.size());
    const auto count = static_cast<uint32_t>(cameraSpace_.size());

    for (size_t slot = 0; slot < mesh.SubMeshes.size(); ++slot) {
        const Look& look = out.Looks[slot];
        if (!look.Drawn) continue;
        kept_.clear();
        const auto& indices = mesh.SubMeshes[slot].Indices;
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            uint32_t ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
            if (ia >= count || ib >= count || ic >= count) continue;
            const Vec3 &a = cameraSpace_[ia], &b = cameraSpace_[ib], &c = cameraSpace_[ic];
            Vec3 normal = Cross(b - a, c - a);
            Vec3 mid = (a + b + c) / 3.f;
            Vec3 outward = mid - centre;
            float side = Dot(normal, outward);
            // A face through the centre (a flat mesh) is seen from whichever side faces us.
            bool flat = std::abs(side) <= 1e-3f * normal.Length() * outward.Length();
            if (flat ? normal.z > 0 : side < 0) normal = -normal;
            // Turned away from the viewer (who looks along +z).
            if (normal.z > 1e-6f * normal.Length()) continue;
            Kept k;
            const Vec3* corners[3] = {&a, &b, &c};
            for (int n = 0; n < 3; ++n) {
                k.Face.X[n] = centreX_ + corners[n]->x * scale_;
                k.Face.Y[n] = centreY_ - corners[n]->y * scale_;
            }
            k.Face.Count = 3;
            const float* x = k.Face.X;
            const float* y = k.Face.Y;
            float area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
            if (area < kMinArea && area > -kMinArea) continue;
            k.Face.Fill = ShadeFace(look.Base, normal, look.Emission);
            k.Normal = normal.Normalized();
            k.Plane = Dot(k.Normal, a);
            k.Depth = mid.z - out.DepthBias;
            k.Area = std::abs(area) / 2;
            kept_.push_back(k);
        }
        JoinFaces(out);
    }
    if (out.Faces.empty()) return;
    BuildHull(out.Hull);
    out.MinX = out.MaxX = out.Hull[0].x;
    out.MinY = out.MaxY = out.Hull[0].y;
    for (const Vec2& h : out.Hull) {
        out.MinX = std::min(out.MinX, h.x - 1);
        out.MaxX = std::max(out.MaxX, h.x + 1);
        out.MinY = std::min(out.MinY, h.y - 1);
        out.MaxY = std::max(out.MaxY, h.y + 1);
    }
}

void MeshProjector::JoinFaces(Projected& out) {
    // Coplanar triangles of one slot join into one face when together they fill their convex
    // hull exactly (a fan cap, the two halves of a quad); others stay triangles.
    for (size_t i = 0; i < kept_.size(); ++i) {
        Kept& first = kept_[i];
        if (first.Joined) continue;
        joined_.clear();
        members_.clear();
        float area = 0, depth = 0;
        for (size_t j = i; j < kept_.size(); ++j) {
            Kept& k = kept_[j];
            // One material slot and one plane: one shade (up to rounding, which the first's
            // colour settles).
            if (k.Joined || (k.Normal - first.Normal).SqrLength() > kPlaneSlack * kPlaneSlack ||
                std::abs(k.Plane - first.Plane) > kPlaneSlack)
                continue;
            k.Joined = true;
            for (int n = 0; n < 3; ++n) joined_.push_back({k.Face.X[n], k.Face.Y[n]});
            area += k.Area;
            depth += k.Depth;
            members_.push_back(j);
        }
        if (members_.size() > 1) {
            ConvexHull(joined_, hullScratch_);
            float hullArea = HullArea(hullScratch_);
            if (hullScratch_.size() <= ScreenFace::kMaxCorners &&
                std::abs(hullArea - area) <= 1e-3f * hullArea + 0.01f) {
                ScreenFace face;
                face.Count = static_cast<uint32_t>(hullScratch_.size());
                for (uint32_t n = 0; n < face.Count; ++n) {
                    face.X[n] = hullScratch_[n].x;
                    face.Y[n] = hullScratch_[n].y;
                }
                face.Fill = first.Face.Fill;
                out.Faces.push_back(face);
                out.Depths.push_back(depth / static_cast<float>(members_.size()));
                continue;
            }
        }
        // Not one convex face: each triangle of the set goes alone.
        for (size_t j : members_) {
            out.Faces.push_back(kept_[j].Face);
            out.Depths.push_back(kept_[j].Depth);
        }
    }
}

void MeshProjector::BuildHull(std::vector<Vec2>& hull) {
    corners_.clear();
    // Corners truncated to whole pixels, as the fill truncates face corners: the hull of the
    // truncated corners then holds every truncated face.
    for (const Vec3& p : cameraSpace_)
        corners_.push_back(
            {std::trunc(centreX_ + p.x * scale_), std::trunc(centreY_ - p.y * scale_)});
    ConvexHull(corners_, hull);
}

}  // namespace hexolo
