#include "engine/sdl/MeshProjector.h"

#include <algorithm>
#include <bit>
#include <cmath>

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
    scale_ = static_cast<float>(outputHeight) / (2.f * camera->OrthographicSize);
    centreX_ = static_cast<float>(outputWidth) / 2.f;
    centreY_ = static_cast<float>(outputHeight) / 2.f;
    Mat4 worldToCamera = Mat4::TRS(eye.Position(), eye.Rotation(), Vec3::One()).InverseAffine();
    for (const Object* root : world.Roots()) Walk(*root, worldToCamera);

    std::sort(keys_.begin(), keys_.end());
    out.reserve(keys_.size());
    for (uint64_t key : keys_) out.push_back(triangles_[static_cast<uint32_t>(key)]);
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
    cameraSpace_.clear();
    Vec3 centre{};
    for (const Vec3& p : mesh.Positions) {
        cameraSpace_.push_back(toCamera.MultiplyPoint(p));
        centre += cameraSpace_.back();
    }
    centre = centre / static_cast<float>(cameraSpace_.size());
    const auto count = static_cast<uint32_t>(cameraSpace_.size());
    const auto meshIndex = static_cast<uint32_t>(hulls_.size());
    const size_t before = triangles_.size();

    for (size_t slot = 0; slot < mesh.SubMeshes.size(); ++slot) {
        const Material* material =
            slot < renderer.Materials.size() ? renderer.Materials[slot].get() : nullptr;
        if (!material || material->BaseColor.a <= 0) continue;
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
            t.Fill = ShadeFace(material->BaseColor, normal, material->Emission);
            t.Mesh = meshIndex;
            auto index = static_cast<uint32_t>(triangles_.size());
            keys_.push_back((static_cast<uint64_t>(~OrderedBits(mid.z)) << 32) | index);
            triangles_.push_back(t);
        }
    }
    if (triangles_.size() > before) AddHull();
}

void MeshProjector::AddHull() {
    // Andrew's monotone chain over the mesh's projected corners.
    corners_.clear();
    // Corners truncated to whole pixels, as the fill truncates triangle corners: the hull of
    // the truncated corners then holds every truncated triangle.
    for (const Vec3& p : cameraSpace_)
        corners_.push_back(
            {std::trunc(centreX_ + p.x * scale_), std::trunc(centreY_ - p.y * scale_)});
    std::sort(corners_.begin(), corners_.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    const size_t start = hullPoints_.size();
    auto turn = [](Vec2 o, Vec2 a, Vec2 b) { return Cross(a - o, b - o); };
    auto push = [&](Vec2 p, size_t floor) {
        while (hullPoints_.size() >= floor + 2 &&
               turn(hullPoints_[hullPoints_.size() - 2], hullPoints_.back(), p) <= 0)
            hullPoints_.pop_back();
        hullPoints_.push_back(p);
    };
    for (const Vec2& p : corners_) push(p, start);
    const size_t lower = hullPoints_.size() - 1;
    for (size_t i = corners_.size() - 1; i-- > 0;) push(corners_[i], lower);
    hullPoints_.pop_back();  // the first corner again
    ScreenHull hull{static_cast<uint32_t>(start), 0};
    hull.Count = static_cast<uint32_t>(hullPoints_.size() - start);
    hulls_.push_back(hull);
}

}  // namespace hexolo
