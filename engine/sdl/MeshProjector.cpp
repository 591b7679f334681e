#include "engine/sdl/MeshProjector.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/sdl/Shading.h"

namespace hexolo {

namespace {

// Below this projected area (pixels squared) a face is seen edge-on and covers nothing.
constexpr float kMinArea = 0.02f;

// Maps a float to an unsigned integer of the same order.
uint32_t OrderedBits(float f) {
    uint32_t u = std::bit_cast<uint32_t>(f);
    return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
}

}  // namespace

void MeshProjector::Project(World& world, int outputWidth, int outputHeight,
                            std::vector<ScreenTriangle>& out) {
    out.clear();
    triangles_.clear();
    keys_.clear();
    hulls_.clear();
    hullPoints_.clear();
    Camera* camera = world.MainCamera();
    if (!camera || outputWidth <= 0 || outputHeight <= 0 || camera->OrthographicSize <= 0) return;
    const Object& eye = camera->Owner();
    const float scale = static_cast<float>(outputHeight) / (2.f * camera->OrthographicSize);
    const float centreX = static_cast<float>(outputWidth) / 2.f;
    const float centreY = static_cast<float>(outputHeight) / 2.f;
    if (scale != scale_ || centreX != centreX_ || centreY != centreY_) cache_.clear();
    scale_ = scale;
    centreX_ = centreX;
    centreY_ = centreY;
    ++frame_;
    Mat4 worldToCamera = Mat4::TRS(eye.Position(), eye.Rotation(), Vec3::One()).InverseAffine();
    for (const Object* root : world.Roots()) Walk(*root, worldToCamera);

    SortKeys();
    out.reserve(keys_.size());
    for (uint64_t key : keys_) {
        const Placed& placed = triangles_[static_cast<uint32_t>(key)];
        out.push_back(*placed.Triangle);
        out.back().Mesh = placed.Mesh;
    }
    std::erase_if(cache_, [&](const auto& entry) { return entry.second.Frame != frame_; });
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
        for (int i = 1; i < 257; ++i) counts[i] += counts[i - 1];
        for (uint64_t k : *from) (*to)[counts[(k >> shift) & 0xff]++] = k;
        std::swap(from, to);
    }
    // Four passes: the result is back in keys_.
}

void MeshProjector::Walk(const Object& object, const Mat4& parentToCamera) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    Mat4 toCamera = parentToCamera *
                    Mat4::TRS(object.LocalPosition(), object.LocalRotation(), object.LocalScale());
    for (const auto& component : object.Components()) {
        auto* renderer = dynamic_cast<const MeshRenderer*>(component.get());
        if (renderer && renderer->Enabled() && renderer->Visible && renderer->MeshData)
            AddMesh(*renderer, toCamera);
    }
    for (const Object* child : object.Children()) Walk(*child, toCamera);
}

void MeshProjector::AddMesh(const MeshRenderer& renderer, const Mat4& toCamera) {
    const Mesh& mesh = *renderer.MeshData;
    if (mesh.Positions.empty()) return;
    looks_.assign(mesh.SubMeshes.size(), Look{});
    for (size_t slot = 0; slot < mesh.SubMeshes.size(); ++slot) {
        const Material* material =
            slot < renderer.Materials.size() ? renderer.Materials[slot].get() : nullptr;
        if (material && material->BaseColor.a > 0)
            looks_[slot] = {true, material->BaseColor, material->Emission};
    }
    Projected& p = cache_[&renderer];
    if (p.Frame == 0 || p.Source != renderer.MeshData ||
        std::memcmp(&p.ToCamera, &toCamera, sizeof toCamera) != 0 || p.Looks != looks_) {
        p.Source = renderer.MeshData;
        p.ToCamera = toCamera;
        p.Looks = looks_;
        ProjectMesh(mesh, toCamera, p);
    }
    p.Frame = frame_;
    if (p.Triangles.empty()) return;

    const auto meshIndex = static_cast<uint32_t>(hulls_.size());
    for (size_t i = 0; i < p.Triangles.size(); ++i) {
        auto index = static_cast<uint32_t>(triangles_.size());
        keys_.push_back((static_cast<uint64_t>(~OrderedBits(p.Depths[i])) << 32) | index);
        triangles_.push_back({&p.Triangles[i], meshIndex});
    }
    ScreenHull hull{static_cast<uint32_t>(hullPoints_.size()),
                    static_cast<uint32_t>(p.Hull.size())};
    hullPoints_.insert(hullPoints_.end(), p.Hull.begin(), p.Hull.end());
    hulls_.push_back(hull);
}

void MeshProjector::ProjectMesh(const Mesh& mesh, const Mat4& toCamera, Projected& out) {
    out.Triangles.clear();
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
            ScreenTriangle t;
            const Vec3* corners[3] = {&a, &b, &c};
            for (int k = 0; k < 3; ++k) {
                t.X[k] = centreX_ + corners[k]->x * scale_;
                t.Y[k] = centreY_ - corners[k]->y * scale_;
            }
            float area =
                (t.X[1] - t.X[0]) * (t.Y[2] - t.Y[0]) - (t.X[2] - t.X[0]) * (t.Y[1] - t.Y[0]);
            if (area < kMinArea && area > -kMinArea) continue;
            t.Fill = ShadeFace(look.Base, normal, look.Emission);
            out.Triangles.push_back(t);
            out.Depths.push_back(mid.z);
        }
    }
    if (!out.Triangles.empty()) BuildHull(out.Hull);
}

void MeshProjector::BuildHull(std::vector<Vec2>& hull) {
    // Andrew's monotone chain over the mesh's projected corners.
    corners_.clear();
    // Corners truncated to whole pixels, as the fill truncates triangle corners: the hull of
    // the truncated corners then holds every truncated triangle.
    for (const Vec3& p : cameraSpace_)
        corners_.push_back(
            {std::trunc(centreX_ + p.x * scale_), std::trunc(centreY_ - p.y * scale_)});
    std::sort(corners_.begin(), corners_.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto turn = [](Vec2 o, Vec2 a, Vec2 b) { return Cross(a - o, b - o); };
    auto push = [&](Vec2 p, size_t floor) {
        while (hull.size() >= floor + 2 && turn(hull[hull.size() - 2], hull.back(), p) <= 0)
            hull.pop_back();
        hull.push_back(p);
    };
    for (const Vec2& p : corners_) push(p, 0);
    const size_t lower = hull.size() - 1;
    for (size_t i = corners_.size() - 1; i-- > 0;) push(corners_[i], lower);
    hull.pop_back();  // the first corner again
}

}  // namespace hexolo
