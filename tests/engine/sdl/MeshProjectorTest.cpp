#include "engine/sdl/MeshProjector.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/Random.h"

#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "tests/support/WorldFixture.h"

namespace hexolo {
namespace {

constexpr int kW = 540, kH = 960;

// A camera at the origin with OrthographicSize 4.8: 100 output pixels per world unit.
class MeshProjectorTest : public testing::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Object* eye = world().CreateObject("Camera");
        eye->SetPosition({0, 0, -10});
        eye->AddComponent<Camera>()->OrthographicSize = 4.8f;
    }

    MeshRenderer* AddBox(Vec3 at, Color c, MeshRef mesh = Shapes::Box(1, 1, 1)) {
        Object* o = world().CreateObject("Box");
        o->SetPosition(at);
        auto* r = o->AddComponent<MeshRenderer>();
        r->MeshData = std::move(mesh);
        r->Materials = {MakeMaterial("m", c)};
        return r;
    }

    std::vector<ScreenFace> Project() {
        std::vector<ScreenFace> out;
        projector.Project(world(), kW, kH, out);
        return out;
    }

    MeshProjector projector;
};

// The box's pixel bounds from its triangles.
struct Bounds {
    float MinX = 1e9f, MinY = 1e9f, MaxX = -1e9f, MaxY = -1e9f;
};
Bounds Of(const std::vector<ScreenFace>& tris) {
    Bounds b;
    for (const auto& t : tris)
        for (uint32_t k = 0; k < t.Count; ++k) {
            b.MinX = std::min(b.MinX, t.X[k]);
            b.MaxX = std::max(b.MaxX, t.X[k]);
            b.MinY = std::min(b.MinY, t.Y[k]);
            b.MaxY = std::max(b.MaxY, t.Y[k]);
        }
    return b;
}

TEST_F(MeshProjectorTest, FacingBoxShowsOnlyItsFrontAtOneHundredPixelsPerUnit) {
    AddBox({1, 2, 0}, Color::FromHex(0x336699));
    auto tris = Project();
    // Five of six faces are turned away or seen edge-on; the front face's two triangles join
    // into one square.
    ASSERT_EQ(tris.size(), 1u);
    EXPECT_EQ(tris[0].Count, 4u);
    Bounds b = Of(tris);
    EXPECT_NEAR(b.MinX, 270 + 50, 0.01);
    EXPECT_NEAR(b.MaxX, 270 + 150, 0.01);
    // World y up is screen y down: the box spans 1.5..2.5 above the centre.
    EXPECT_NEAR(b.MinY, 480 - 250, 0.01);
    EXPECT_NEAR(b.MaxY, 480 - 150, 0.01);
    // Seen straight on, the face keeps its material colour.
    EXPECT_NEAR(tris[0].Fill.r, 0x33 / 255.f, 1e-3);
    EXPECT_NEAR(tris[0].Fill.b, 0x99 / 255.f, 1e-3);
}

TEST_F(MeshProjectorTest, WindingDoesNotDecideWhichFacesShow) {
    auto flipped = std::make_shared<Mesh>(*Shapes::Box(1, 1, 1));
    for (auto& sub : flipped->SubMeshes)
        for (size_t i = 0; i + 2 < sub.Indices.size(); i += 3)
            std::swap(sub.Indices[i + 1], sub.Indices[i + 2]);
    Object* o = &AddBox({0, 0, 0}, Color::White(), flipped)->Owner();
    o->SetLocalEulerAngles({30, 40, 0});
    auto reversed = Project();
    o->GetComponent<MeshRenderer>()->MeshData = Shapes::Box(1, 1, 1);
    auto normal = Project();
    // A turned box shows three faces whichever way its triangles wind.
    EXPECT_EQ(reversed.size(), 3u);
    ASSERT_EQ(normal.size(), reversed.size());
    for (size_t i = 0; i < normal.size(); ++i) EXPECT_EQ(normal[i].Fill, reversed[i].Fill);
}

TEST_F(MeshProjectorTest, FarTrianglesComeFirst) {
    AddBox({0, 0, -2}, Color::FromHex(0xff0000));  // nearer the camera
    AddBox({0.3f, 0, 3}, Color::FromHex(0x00ff00));
    auto tris = Project();
    ASSERT_EQ(tris.size(), 2u);
    EXPECT_EQ(tris[0].Fill.g, 1.f);
    EXPECT_EQ(tris[1].Fill.r, 1.f);
}

TEST_F(MeshProjectorTest, HiddenRenderersAreSkipped) {
    AddBox({0, 0, 0}, Color::White())->Visible = false;
    AddBox({0, 0, 0}, Color::White())->SetEnabled(false);
    AddBox({0, 0, 0}, Color::White())->Owner().SetActive(false);
    Object* parent = world().CreateObject("Off");
    AddBox({0, 0, 0}, Color::White())->Owner().SetParent(parent);
    parent->SetActive(false);
    AddBox({0, 0, 0}, Color::White().WithAlpha(0));
    AddBox({0, 0, 0}, Color::White())->Materials.clear();  // no material: nothing to draw
    EXPECT_TRUE(Project().empty());
}

TEST_F(MeshProjectorTest, ChildrenFollowTheirParentsTransform) {
    Object* parent = world().CreateObject("Parent");
    parent->SetPosition({-1, 0, 0});
    parent->SetLocalScale({2, 2, 2});
    AddBox({0, 0, 0}, Color::White())->Owner().SetParent(parent, false);
    Bounds b = Of(Project());
    EXPECT_NEAR(b.MinX, 270 - 200, 0.01);
    EXPECT_NEAR(b.MaxX, 270, 0.01);
}

// Projections are kept between frames; whatever changes the picture must still show.
TEST_F(MeshProjectorTest, KeptProjectionsFollowMovesTintsMeshesAndTheOutputSize) {
    MeshRenderer* box = AddBox({0, 0, 0}, Color::White());
    Project();
    box->Owner().SetPosition({1, 0, 0});
    EXPECT_NEAR(Of(Project()).MinX, 270 + 50, 0.01);
    box->Materials[0]->BaseColor = Color::FromHex(0xff0000);
    for (const auto& t : Project()) EXPECT_EQ(t.Fill.g, 0);
    box->MeshData = Shapes::Box(2, 2, 2);
    EXPECT_NEAR(Of(Project()).MinX, 270, 0.01);
    std::vector<ScreenFace> wide;
    projector.Project(world(), kW * 2, kH * 2, wide);
    EXPECT_NEAR(Of(wide).MinX, 540, 0.01);
    // Two renderers with the same mesh keep apart.
    AddBox({-2, 0, 0}, Color::White(), box->MeshData);
    std::vector<ScreenFace> both = Project();
    EXPECT_EQ(projector.Hulls().size(), 2u);
    EXPECT_NEAR(Of(both).MinX, 270 - 300, 0.01);
}

TEST_F(MeshProjectorTest, FlatMeshFacesTheViewerFromEitherSide) {
    auto quad = std::make_shared<Mesh>();
    quad->Positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    quad->SubMeshes = {{{0, 1, 2, 0, 2, 3}}};
    MeshRenderer* r = AddBox({0, 0, 0}, Color::White(), quad);
    EXPECT_EQ(Project().size(), 1u);
    r->Owner().SetLocalEulerAngles({0, 180, 0});
    EXPECT_EQ(Project().size(), 1u);
}

// Coplanar triangles join only into a convex face they fill: an L of three squares' halves
// would not be convex, and a fan cap becomes one hexagon.
TEST_F(MeshProjectorTest, CoplanarTrianglesJoinOnlyIntoTheConvexFaceTheyFill) {
    auto ell = std::make_shared<Mesh>();
    ell->Positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                      {2, 0, 0}, {2, 1, 0}, {0, 2, 0}, {1, 2, 0}};
    ell->SubMeshes = {{{0, 1, 2, 0, 2, 3, 1, 4, 5, 1, 5, 2, 3, 2, 7, 3, 7, 6}}};
    AddBox({-2, 0, 0}, Color::White(), ell);
    auto faces = Project();
    EXPECT_EQ(faces.size(), 6u);
    for (const auto& f : faces) EXPECT_EQ(f.Count, 3u);

    world().Destroy(world().Find("Box"));
    world().Frame(0);
    Object* tile = &AddBox({0, 0, 0}, Color::White(), Shapes::HexPrism(0.4f, 0.1f))->Owner();
    tile->GetComponent<MeshRenderer>()->Materials.assign(5, MakeMaterial("m", Color::White()));
    tile->SetLocalEulerAngles({-90, 0, 0});  // the top faces the viewer
    faces = Project();
    ASSERT_FALSE(faces.empty());
    // Nearest last: the top, one hexagon.
    EXPECT_EQ(faces.back().Count, 6u);
    Bounds b = Of({faces.back()});
    EXPECT_NEAR(b.MaxX - b.MinX, 2 * 0.36f * 100, 0.5);
}

TEST_F(MeshProjectorTest, NoCameraDrawsNothing) {
    AddBox({0, 0, 0}, Color::White());
    world().Destroy(world().Find("Camera"));
    EXPECT_TRUE(Project().empty());
}

// Renderers kept by the order they are met: creating, destroying, hiding and moving them in
// any order must give exactly what a projector meeting the scene for the first time gives.
TEST_F(MeshProjectorTest, KeptProjectionsMatchAFreshProjectionWhateverTheSceneDoes) {
    Random rng(11);
    std::vector<Object*> boxes;
    auto same = [&](int step) {
        auto kept = Project();
        MeshProjector fresh;
        std::vector<ScreenFace> first;
        fresh.Project(world(), kW, kH, first);
        ASSERT_EQ(kept.size(), first.size()) << "step " << step;
        for (size_t i = 0; i < kept.size(); ++i) {
            ASSERT_EQ(kept[i].Count, first[i].Count) << "step " << step;
            for (uint32_t k = 0; k < kept[i].Count; ++k) {
                ASSERT_EQ(kept[i].X[k], first[i].X[k]) << "step " << step;
                ASSERT_EQ(kept[i].Y[k], first[i].Y[k]) << "step " << step;
            }
            ASSERT_EQ(kept[i].Fill, first[i].Fill) << "step " << step;
            ASSERT_EQ(kept[i].Mesh, first[i].Mesh) << "step " << step;
        }
    };
    for (int step = 0; step < 120; ++step) {
        const int what = boxes.empty() ? 0 : rng.Range(0, 4);
        if (what == 0) {
            Vec3 at{rng.Range(-2.f, 2.f), rng.Range(-4.f, 4.f), rng.Range(-1.f, 1.f)};
            Object* box = &AddBox(at, Color::FromHex(0x336699 + 0x101 * step))->Owner();
            box->SetLocalEulerAngles({rng.Range(0.f, 90.f), rng.Range(0.f, 90.f), 0});
            // Now and then in front of the others in the walk: under an early parent.
            if (boxes.size() > 2 && rng.Range(0, 2) == 0) box->SetParent(boxes[0], true);
            boxes.push_back(box);
        } else {
            const auto pick = static_cast<size_t>(rng.Range(0, static_cast<int>(boxes.size())));
            Object* box = boxes[pick];
            if (what == 1) {
                for (Object* child : box->Children())
                    std::erase(boxes, child);  // destroyed with their parent
                world().Destroy(box);
                std::erase(boxes, box);
                world().Frame(0);
            } else if (what == 2) {
                box->SetActive(!box->ActiveSelf());
            } else {
                box->SetPosition(box->Position() + Vec3{0.1f, 0, 0});
            }
        }
        same(step);
    }
}

}  // namespace
}  // namespace hexolo
