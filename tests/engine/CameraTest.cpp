/*
 * Checks the camera's mapping between pixels and world points, and the casts that find colliders.
 * The camera tests share a fixture whose camera sits at (0, 1, -10) with a half height of 4.8, and
 * their expected numbers follow from that and a 1080x1920 screen. A pixel becomes a world point or
 * a ray, and the ray is handed to Physics2D to pick a collider. The last two tests cast in the
 * plane and need no camera.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/Collider2D.h"
#include "tests/support/WorldFixture.h"

namespace hexolo {
namespace {

using testing::WorldFixture;

class CameraFixture : public WorldFixture {
  protected:
    void SetUp() override {
        // The base set-up runs first, as the lines below use its world.
        WorldFixture::SetUp();
        Object* o = world().CreateObject("Main Camera");
        o->SetLocalPosition({0, 1, -10});
        cam = o->AddComponent<Camera>();
        cam->OrthographicSize = 4.8f;
    }
    Camera* cam = nullptr;
};

TEST_F(CameraFixture, FirstCameraIsMain) {
    EXPECT_EQ(world().MainCamera(), cam);
}

// The screen point's z is the distance in front of the camera: 10 lands on world z 0, and 0 stays
// at the camera's own -10. Pixel y grows upwards, so (0, 0) is the lower left corner.
struct ScreenCase {
    Vec3 screen, world;
};
class ScreenToWorld : public CameraFixture, public ::testing::WithParamInterface<ScreenCase> {};

// For pixel (270, 672) at depth 5, x is (270 / 540 - 1) * 2.7 = -1.35, y is 1 + (672 / 960 - 1) *
// 4.8 = -0.44 and z is -10 + 5 = -5. One world unit spans 200 pixels, so the way back gets a wider
// tolerance.
TEST_P(ScreenToWorld, MapsPixelsAndBack) {
    const auto& c = GetParam();
    Vec3 w = cam->ScreenToWorldPoint(c.screen);
    EXPECT_TRUE(NearlyEqual(w, c.world, 1e-4f)) << w.x << ", " << w.y << ", " << w.z;
    Vec3 back = cam->WorldToScreenPoint(w);
    EXPECT_TRUE(NearlyEqual(back, c.screen, 1e-2f)) << back.x << ", " << back.y;
}

// 1080x1920 portrait: half height 4.8, half width 4.8 * 1080 / 1920 = 2.7.
INSTANTIATE_TEST_SUITE_P(Cases, ScreenToWorld,
                         ::testing::Values(ScreenCase{{540, 960, 0}, {0, 1, -10}},
                                           ScreenCase{{0, 0, 10}, {-2.7f, -3.8f, 0}},
                                           ScreenCase{{1080, 1920, 10}, {2.7f, 5.8f, 0}},
                                           ScreenCase{{270, 672, 5}, {-1.35f, -0.44f, -5}}));

TEST_F(CameraFixture, ZoomAndResizeChangeTheMapping) {
    cam->OrthographicSize = 5.5f;
    // The camera already exists when the screen shrinks, so it must use the current size. Pixel
    // (540, 960) was the centre and is now the upper right corner, at x 5.5 * 0.5625 = 3.09375 and
    // y 6.5.
    world().SetScreenSize(540, 960);
    Vec3 w = cam->ScreenToWorldPoint({540, 960, 10});
    EXPECT_NEAR(w.x, 5.5f * 0.5625f, 1e-4f);
    EXPECT_NEAR(w.y, 1 + 5.5f, 1e-4f);
}

TEST_F(CameraFixture, ANarrowerScreenThanMinAspectShowsMoreHeightAndTheSameWidth) {
    cam->OrthographicSize = 4.8f;
    // Below this aspect the half height grows by MinAspect / aspect. For 864x1920 the aspect is
    // 0.45, so 0.5625 / 0.45 = 1.25 gives a half height of 6 and a half width of 6 * 0.45 = 2.7,
    // the same width as at 9:16.
    cam->MinAspect = 9.f / 16.f;
    struct Case {
        int Width, Height;
        float HalfHeight;
    };
    const Case cases[] = {
        {1080, 1920, 4.8f},         // the view's own shape
        {864, 1920, 4.8f * 1.25f},  // 20:9: as wide as 9:16, taller
        {1440, 1920, 4.8f},         // 4:3: wider, the same height
    };
    for (const Case& c : cases) {
        world().SetScreenSize(c.Width, c.Height);
        EXPECT_NEAR(cam->ViewHalfHeight(), c.HalfHeight, 1e-4f) << c.Width;
        // The screen's corner maps to the view's corner, and back.
        const Vec3 corner = cam->ScreenToWorldPoint(
            {static_cast<float>(c.Width), static_cast<float>(c.Height), 10});
        EXPECT_NEAR(corner.y, 1 + c.HalfHeight, 1e-4f);
        // The small addition absorbs float rounding where the width is exactly equal.
        EXPECT_GE(corner.x + 1e-4f, 4.8f * 9.f / 16.f);  // never narrower than the 9:16 view
        const Vec3 back = cam->WorldToScreenPoint(corner);
        EXPECT_NEAR(back.x, static_cast<float>(c.Width), 0.01f);
        EXPECT_NEAR(back.y, static_cast<float>(c.Height), 0.01f);
    }
}

TEST_F(CameraFixture, RayThroughScreenHitsNearestCollider) {
    // The farther box is created first, so a search that took the first collider created would
    // fail.
    Object* far = world().CreateObject("far");
    far->SetLocalPosition({0, 1, 1});
    far->AddComponent<BoxCollider2D>()->Size = {2, 2};
    Object* nearCell = world().CreateObject("near");
    nearCell->SetLocalPosition({0, 1, 0});
    auto* nearCol = nearCell->AddComponent<CircleCollider2D>();
    nearCol->Radius = 0.5f;
    // A large box behind the camera, in line with the ray: it must not be hit, since the ray only
    // runs forwards from the camera.
    Object* behindCamera = world().CreateObject("behind");
    behindCamera->SetLocalPosition({0, 1, -20});
    behindCamera->AddComponent<BoxCollider2D>()->Size = {9, 9};

    RaycastHit2D hit = Physics2D::GetRayIntersection(world(), cam->ScreenPointToRay({540, 960}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.Collider, nearCol);
    EXPECT_EQ(hit.Collider->Owner().Name, "near");

    // Off the circle but on the box.
    hit = Physics2D::GetRayIntersection(world(), cam->ScreenPointToRay({540 + 150, 960}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.Collider->Owner().Name, "far");

    // An inactive object's collider no longer stops the ray, so the box behind it is found.
    nearCell->SetActive(false);
    hit = Physics2D::GetRayIntersection(world(), cam->ScreenPointToRay({540, 960}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.Collider->Owner().Name, "far");

    // Pixel (5, 5) is about (-2.7, -3.8) in the world, well outside the far box.
    EXPECT_FALSE(Physics2D::GetRayIntersection(world(), cam->ScreenPointToRay({5, 5})));
}

TEST_F(WorldFixture, CollidersFollowRotatedScaledParents) {
    Object* board = world().CreateObject("board");
    board->SetLocalEulerAngles({0, 0, 90});
    board->SetLocalScale({2, 2, 2});
    Object* cell = world().CreateObject("cell", board);
    cell->SetLocalPosition({1, 0, 0});                         // world (0, 2)
    cell->AddComponent<BoxCollider2D>()->Size = {0.5f, 0.5f};  // world 1 x 1
    // A zero direction tests just the starting point. The cell covers x -0.5 to 0.5 and y 1.5 to
    // 2.5, so this point lies just inside a corner.
    EXPECT_TRUE(Physics2D::Raycast(world(), {0.45f, 2.45f}, {}));
    // (2, 0) is where the cell would be if the parent's scale were applied but not its rotation.
    EXPECT_FALSE(Physics2D::Raycast(world(), {2, 0}, {}));
}

TEST_F(WorldFixture, RaycastInPlaneFindsFirstAlongTheRay) {
    // Created out of order along x, so the nearest box is not the first one made.
    for (float x : {3.f, 1.f, 5.f}) {
        Object* o = world().CreateObject("box" + std::to_string(static_cast<int>(x)));
        o->SetLocalPosition({x, 0, 0});
        o->AddComponent<BoxCollider2D>()->Size = {1, 1};
    }
    // box1 begins at x 0.5, which is 2.5 from the start at -2. The same ray limited to length 2
    // therefore falls short, and the opposite direction meets nothing.
    RaycastHit2D hit = Physics2D::Raycast(world(), {-2, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.Collider->Owner().Name, "box1");
    EXPECT_NEAR(hit.Distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.Point.x, 0.5f, 1e-4f);
    EXPECT_FALSE(Physics2D::Raycast(world(), {-2, 0}, {1, 0}, 2.f));
    EXPECT_FALSE(Physics2D::Raycast(world(), {-2, 0}, {-1, 0}));
    hit = Physics2D::Raycast(world(), {3.1f, 0.1f}, {1, 0});  // starts inside
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.Collider->Owner().Name, "box3");
    EXPECT_EQ(hit.Distance, 0.f);
}

}  // namespace
}  // namespace hexolo
