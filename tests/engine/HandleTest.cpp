/*
 * Checks that a Handle gives null as soon as its target is destroyed, even while the object's
 * memory lasts until the frame ends. Destroyer covers the case inside a frame: it destroys its
 * victim during Update and records at once what the handles say, and the test reads that record
 * after stepping. The other tests destroy from outside a frame and look straight away.
 */
#include <gtest/gtest.h>

#include "engine/core/Handle.h"
#include "tests/support/WorldFixture.h"

namespace hexolo {
namespace {

using testing::WorldFixture;

class Marker : public Component {};

// Destroys its victim on its first update and notes what the handles said right after.
class Destroyer : public Component {
  public:
    // The handles belong to the test and are held by pointer, so they must outlive the updates
    // that read them.
    Destroyer(Object* victim, const Handle<Object>* toObject, const Handle<Marker>* toMarker)
        : victim_(victim), toObject_(toObject), toMarker_(toMarker) {}
    void Update(float) override {
        if (victim_ == nullptr) return;
        GetWorld().Destroy(victim_);
        // Cleared so that later updates return early instead of destroying the same object again.
        victim_ = nullptr;
        SawGone = toObject_->Get() == nullptr && toMarker_->Get() == nullptr;
    }
    bool SawGone = false;

  private:
    Object* victim_;
    const Handle<Object>* toObject_;
    const Handle<Marker>* toMarker_;
};

using HandleTest = WorldFixture;

TEST_F(HandleTest, NullUntilSet) {
    Handle<Object> none;
    EXPECT_EQ(none.Get(), nullptr);
    EXPECT_FALSE(none);
    EXPECT_TRUE(none == nullptr);
}

TEST_F(HandleTest, FollowsItsTargetUntilDestroyedInAFrame) {
    Object* object = world().CreateObject("target");
    auto* marker = object->AddComponent<Marker>();
    Handle<Object> toObject = object;
    Handle<Marker> toMarker = marker;
    EXPECT_EQ(toObject.Get(), object);
    EXPECT_EQ(toMarker.Get(), marker);

    // Inside a frame the object lives on until the frame ends, but it no longer counts.
    auto* destroyer =
        world().CreateObject("destroyer")->AddComponent<Destroyer>(object, &toObject, &toMarker);
    Step(2);
    EXPECT_TRUE(destroyer->SawGone);
    EXPECT_EQ(toObject.Get(), nullptr);
    EXPECT_EQ(toMarker.Get(), nullptr);
    EXPECT_TRUE(toMarker == nullptr);
    // The old raw pointer is only compared, not followed: a dead handle must not equal even the
    // address it was made from.
    EXPECT_FALSE(toMarker == marker);
}

TEST_F(HandleTest, ChildrenGoWithTheirParent) {
    Object* parent = world().CreateObject("parent");
    Object* child = world().CreateObject("child", parent);
    // The handle watches a component on the child, while only the parent is destroyed, so the loss
    // must pass down through both levels.
    Handle<Marker> onChild = child->AddComponent<Marker>();
    world().Destroy(parent);
    EXPECT_EQ(onChild.Get(), nullptr);
}

TEST_F(HandleTest, ResetPointsElsewhere) {
    Object* a = world().CreateObject("a");
    Object* b = world().CreateObject("b");
    Handle<Object> h = a;
    world().Destroy(a);
    h = b;
    EXPECT_EQ(h.Get(), b);
    // b is still alive here, so the null that follows comes from Reset and not from destruction.
    h.Reset();
    EXPECT_EQ(h.Get(), nullptr);
}

}  // namespace
}  // namespace hexolo
