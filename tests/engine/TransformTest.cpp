/*
 * Checks object poses in a hierarchy, and the quaternion and matrix maths, against known results.
 * The hierarchy tests build a small tree in the fixture's world, change local or world poses, and
 * read the outcome back through ExpectNear. The expected numbers rest on one order: a parent
 * scales a local point, then rotates it, then moves it, and its own parent does the same to the
 * result. Angles are in degrees, and a positive quarter turn about z takes +x to +y.
 */
#include <gtest/gtest.h>

#include "tests/support/WorldFixture.h"

namespace hexolo {
namespace {

using testing::WorldFixture;

// The default eps is well below the smallest offset tested, 0.0025 in TiltedHolder. A tolerance
// larger than that would let the case pass with the offset lost.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_TRUE(NearlyEqual(a, b, eps)) << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                        << b.x << ", " << b.y << ", " << b.z << ")";
}

// RotatedAndScaled, traced: (1, 0, 0) scaled by 2 in x is (2, 0, 0), turned 90 about z is (0, 2,
// 0), moved by (1, 0, 0) is (1, 2, 0).
struct ParentCase {
    const char* name;
    Vec3 parentPos, parentEuler, parentScale;
    Vec3 childLocal;
    Vec3 expectedWorld;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one WorldFixture already has.
class WorldTransform : public WorldFixture, public ::testing::WithParamInterface<ParentCase> {};

TEST_P(WorldTransform, ChildWorldPositionFollowsParent) {
    const ParentCase& c = GetParam();
    Object* parent = world().CreateObject("parent");
    parent->SetLocalPosition(c.parentPos);
    parent->SetLocalEulerAngles(c.parentEuler);
    parent->SetLocalScale(c.parentScale);
    Object* child = world().CreateObject("child", parent);
    child->SetLocalPosition(c.childLocal);
    ExpectNear(child->Position(), c.expectedWorld);
    // The way back must undo the same steps in reverse, so an error in only one direction shows up
    // here.
    ExpectNear(parent->InverseTransformPoint(child->Position()), c.childLocal);
}

// The lambda turns each row's name into a test name, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldTransform,
    ::testing::Values(
        ParentCase{"Identity", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {1, 2, 3}},
        ParentCase{"Translated", {5, -1, 2}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {6, 1, 5}},
        ParentCase{"RotatedZ90", {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
        ParentCase{"RotatedX90", {0, 0, 0}, {90, 0, 0}, {1, 1, 1}, {0, 1, 0}, {0, 0, 1}},
        ParentCase{"RotatedY90", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 1}, {1, 0, 0}},
        ParentCase{"Scaled", {1, 1, 1}, {0, 0, 0}, {2, 3, 4}, {1, 1, 1}, {3, 4, 5}},
        // Scale applies in the parent's own axes, before its rotation.
        ParentCase{"RotatedAndScaled", {1, 0, 0}, {0, 0, 90}, {2, 1, 1}, {1, 0, 0}, {1, 2, 0}},
        // A tile laid 0.0025 along the local -z of a holder tilted -90 about x.
        ParentCase{
            "TiltedHolder", {0, 0, 0}, {-90, 0, 0}, {1, 1, 1}, {0, 0, -0.0025f}, {0, -0.0025f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// In a's space c sits at (1, 1, 0): b's offset plus c's offset turned 90. Then a doubles it to (2,
// 2, 0) and turns it to (-2, 2, 0). The two quarter turns add up to 180, which sends +x to -x.
TEST_F(WorldFixture, GrandchildComposesTwoParents) {
    Object* a = world().CreateObject("a");
    a->SetLocalEulerAngles({0, 0, 90});
    a->SetLocalScale({2, 2, 2});
    Object* b = world().CreateObject("b", a);
    b->SetLocalPosition({1, 0, 0});
    b->SetLocalEulerAngles({0, 0, 90});
    Object* c = world().CreateObject("c", b);
    c->SetLocalPosition({1, 0, 0});
    ExpectNear(b->Position(), {0, 2, 0});
    ExpectNear(c->Position(), {-2, 2, 0});
    ExpectNear(c->Rotation().Rotate({1, 0, 0}), {-1, 0, 0});
}

TEST_F(WorldFixture, ReparentKeepingWorldPose) {
    Object* p1 = world().CreateObject("p1");
    p1->SetLocalPosition({1, 2, 0});
    Object* p2 = world().CreateObject("p2");
    p2->SetLocalPosition({-3, 0, 1});
    p2->SetLocalEulerAngles({0, 0, 90});
    p2->SetLocalScale({2, 2, 2});
    Object* o = world().CreateObject("o", p1);
    o->SetLocalPosition({1, 0, 0});
    o->SetLocalEulerAngles({0, 0, 30});
    Vec3 worldPos = o->Position();
    Quat worldRot = o->Rotation();

    // With true, the local pose is recomputed so that the world pose stays. The new parent is
    // turned 90, so a world angle of 30 becomes 30 - 90 = -60, read back as 300. World scale stays
    // 1 although p2 doubles its children.
    o->SetParent(p2, true);
    ExpectNear(o->Position(), worldPos);
    EXPECT_LT(Angle(o->Rotation(), worldRot), 0.01f);
    ExpectNear(o->LossyScale(), {1, 1, 1});
    ExpectNear(o->LocalEulerAngles(), {0, 0, 300});
    EXPECT_EQ(o->Parent(), p2);
    ASSERT_EQ(p1->Children().size(), 0u);

    // Without a parent, local and world space are the same, so both readings must match.
    o->SetParent(nullptr, true);
    ExpectNear(o->Position(), worldPos);
    ExpectNear(o->LocalPosition(), worldPos);
}

// With false, the local numbers are kept and the object jumps in the world: (1, 2, 3) turned 180
// about z is (-1, -2, 3), plus (10, 0, 0) gives (9, -2, 3).
TEST_F(WorldFixture, ReparentKeepingLocalPose) {
    Object* p1 = world().CreateObject("p1");
    Object* p2 = world().CreateObject("p2");
    p2->SetLocalPosition({10, 0, 0});
    p2->SetLocalEulerAngles({0, 0, 180});
    Object* o = world().CreateObject("o", p1);
    o->SetLocalPosition({1, 2, 3});
    o->SetParent(p2, false);
    ExpectNear(o->LocalPosition(), {1, 2, 3});
    ExpectNear(o->Position(), {9, -2, 3});
    EXPECT_EQ(p2->Children().front(), o);
}

// Accepting this would close a loop in which a and b are each other's parent. The call must leave
// both links as they were.
TEST_F(WorldFixture, ReparentUnderOwnDescendantIsRefused) {
    Object* a = world().CreateObject("a");
    Object* b = world().CreateObject("b", a);
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), a);
}

// The setter has to go through the parent's inverse: (3, 4, 5) less (2, 0, 0), turned back by 45
// and divided by 0.5.
TEST_F(WorldFixture, SetWorldPositionUnderTransformedParent) {
    Object* p = world().CreateObject("p");
    p->SetLocalPosition({2, 0, 0});
    p->SetLocalEulerAngles({0, 0, 45});
    p->SetLocalScale({0.5f, 0.5f, 0.5f});
    Object* o = world().CreateObject("o", p);
    o->SetPosition({3, 4, 5});
    ExpectNear(o->Position(), {3, 4, 5});
}

TEST_F(WorldFixture, RotateAboutWorldAxisFlipsTileInHalfTurn) {
    // Half a turn about a world axis in 30 equal steps, as a flip is driven per frame.
    Object* tile = world().CreateObject("tile");
    tile->SetLocalEulerAngles({-90, 0, 0});
    // This is (0, -1, 0). The tile starts with its up along -z, so a half turn about world y
    // brings it to +z. About the tile's own y the same steps would leave up where it was.
    Vec3 axis = Cross(Vec3{1, 0, 0}, Vec3{0, 0, 1});
    for (int i = 0; i < 30; ++i) tile->Rotate(axis, 180.f / 30.f, Space::World);
    ExpectNear(tile->Up(), {0, 0, 1});
}

// Output angles are expected from 0 up to 360, so -90 comes back as 270 and 420 as 60.
struct EulerCase {
    Vec3 in, out;
};
class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, AnglesComeBackNormalised) {
    Quat q = Quat::Euler(GetParam().in);
    ExpectNear(q.EulerAngles(), GetParam().out, 1e-2f);
    // Compares the rotations themselves, so the angles read back must also rebuild the same
    // orientation.
    EXPECT_LT(Angle(Quat::Euler(q.EulerAngles()), q), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Cases, EulerRoundTrip,
                         ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}},
                                           EulerCase{{-90, 0, 0}, {270, 0, 0}},
                                           EulerCase{{0, 0, 420}, {0, 0, 60}},
                                           EulerCase{{0, 0, -30}, {0, 0, 330}},
                                           EulerCase{{30, 40, 50}, {30, 40, 50}},
                                           EulerCase{{0, -90, -90}, {0, 270, 270}}));

// Unequal scale factors combined with a rotation make the inverse depend on the right order. None
// of them is zero, which would leave no inverse.
TEST(Matrix, InverseUndoesTransform) {
    Mat4 m = Mat4::TRS({1, 2, 3}, Quat::Euler(10, 20, 30), {2, 0.5f, 3});
    Vec3 p{-4, 5, 0.25f};
    ExpectNear(m.InverseAffine().MultiplyPoint(m.MultiplyPoint(p)), p);
}

}  // namespace
}  // namespace hexolo
