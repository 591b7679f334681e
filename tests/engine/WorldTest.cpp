#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "tests/support/WorldFixture.h"

namespace hexolo {
namespace {

using testing::WorldFixture;

// Writes every callback it receives to a shared journal.
class Recorder : public Component {
  public:
    Recorder(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    void Start() override { Note("Start"); }
    void Update(float) override { Note("Update"); }
    void FixedUpdate(float) override { Note("Fixed"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* what) { log_->push_back(tag_ + "." + what); }
    std::vector<std::string>* log_;
    std::string tag_;
};

// The journal outlives the world, which tells its components when it is torn down.
class JournalWorld : public WorldFixture {
  protected:
    std::vector<std::string> log;
};

TEST_F(JournalWorld, UpdateRunsInCreationOrderAfterStart) {
    world().CreateObject("a")->AddComponent<Recorder>(&log, "a");
    world().CreateObject("b")->AddComponent<Recorder>(&log, "b");
    log.clear();
    Step(1, 0.01f);  // shorter than a fixed tick
    EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update"}));
    log.clear();
    Step(1, 0.01f);  // the two frames add up to one fixed tick
    EXPECT_EQ(log, (std::vector<std::string>{"a.Fixed", "b.Fixed", "a.Update", "b.Update"}));
}

TEST_F(WorldFixture, FixedTicksFollowAccumulatedTimeWithACap) {
    int ticks = 0;
    struct Ticker : Component {
        int* n;
        explicit Ticker(int* p) : n(p) {}
        void FixedUpdate(float) override { ++*n; }
    };
    world().CreateObject("t")->AddComponent<Ticker>(&ticks);
    Step(10, 0.05f);  // 0.5 s at 0.02 s per tick
    EXPECT_EQ(ticks, 25);
    ticks = 0;
    Step(1, 0.3f);  // 15 ticks owed, capped per frame
    EXPECT_EQ(ticks, world().Config().MaxFixedTicksPerFrame);
}

TEST_F(JournalWorld, ComponentAddedDuringUpdateWaitsForNextFrame) {
    struct Spawner : Component {
        std::vector<std::string>* log;
        bool done = false;
        explicit Spawner(std::vector<std::string>* l) : log(l) {}
        void Update(float) override {
            if (done) return;
            done = true;
            GetWorld().CreateObject("late")->AddComponent<Recorder>(log, "late");
        }
    };
    world().CreateObject("s")->AddComponent<Spawner>(&log);
    Step(1, 0.005f);  // frames too short for a fixed tick
    EXPECT_EQ(log, (std::vector<std::string>{"late.OnEnable"}));
    Step(1, 0.005f);
    EXPECT_EQ(log, (std::vector<std::string>{"late.OnEnable", "late.Start", "late.Update"}));
}

TEST_F(JournalWorld, DestroyDuringFrameTakesEffectAtItsEnd) {
    Object* victim = world().CreateObject("victim");
    Object* child = world().CreateObject("child", victim);
    victim->AddComponent<Recorder>(&log, "v");
    child->AddComponent<Recorder>(&log, "c");
    struct Killer : Component {
        Object* target;
        bool* sawItDuringFrame;
        Killer(Object* t, bool* s) : target(t), sawItDuringFrame(s) {}
        void Update(float) override {
            if (!target) return;
            GetWorld().Destroy(target);
            *sawItDuringFrame = GetWorld().Find("victim") == nullptr && target->IsDestroyed();
            target = nullptr;
        }
    };
    bool flagged = false;
    world().CreateObject("killer")->AddComponent<Killer>(victim, &flagged);
    std::weak_ptr<Object> weak = victim->Weak();
    log.clear();
    Step(1, 0.005f);  // victim (made first) updates, then killer destroys it
    EXPECT_TRUE(flagged);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(world().ObjectCount(), 1u);
    EXPECT_EQ(log,
              (std::vector<std::string>{"v.Start", "c.Start", "v.Update", "c.Update", "v.OnDisable",
                                        "c.OnDisable", "v.OnDestroy", "c.OnDestroy"}));
    log.clear();
    Step();
    EXPECT_TRUE(log.empty());
}

// A component that asks its object for another kind when it is destroyed.
class AsksOnDestroy : public Component {
  public:
    explicit AsksOnDestroy(bool* sawRecorder) : saw_(sawRecorder) {}
    void OnDestroy() override { *saw_ = Owner().GetComponent<Recorder>() != nullptr; }

  private:
    bool* saw_;
};

// GetComponent keeps its answers; adding a component or destroying the object must not leave
// a stale one.
TEST_F(JournalWorld, GetComponentSeesAddedComponentsAndNotDestroyedOnes) {
    Object* o = world().CreateObject("O");
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    auto* recorder = o->AddComponent<Recorder>(&log, "r");
    EXPECT_EQ(o->GetComponent<Recorder>(), recorder) << "found after it was added";
    EXPECT_EQ(o->GetComponent<Component>(), recorder) << "the first of a base kind";
    bool saw = true;
    o->AddComponent<AsksOnDestroy>(&saw);  // destroyed after the recorder
    ASSERT_EQ(o->GetComponent<Recorder>(), recorder);
    world().Destroy(o);
    EXPECT_FALSE(saw) << "a component already destroyed is not handed out";
}

TEST_F(WorldFixture, DestroyStopsRoutinesAndTweensOfTheObject) {
    struct Waiter : Component {
        int* resumed;
        explicit Waiter(int* r) : resumed(r) {}
        Routine Wait() {
            co_await WaitSeconds(0.1);
            ++*resumed;
        }
    };
    int resumed = 0;
    Object* o = world().CreateObject("o");
    auto* w = o->AddComponent<Waiter>(&resumed);
    w->StartRoutine(w->Wait());
    world().Tweens().MoveLocal(o, {1, 0, 0}, 1.f);
    int steps = 0;
    world().Tweens().Value(w, 0.f, 1.f, 1.f, [&](float) { ++steps; });
    ASSERT_EQ(world().Routines().Count(), 1u);
    ASSERT_EQ(world().Tweens().Count(), 2u);
    world().Destroy(o);  // outside a frame: at once
    EXPECT_EQ(world().Routines().Count(), 0u);
    EXPECT_EQ(world().Tweens().Count(), 0u);
    StepSeconds(0.5f);
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(steps, 0);
}

TEST_F(JournalWorld, DeactivationSkipsUpdateAndTellsComponents) {
    Object* parent = world().CreateObject("parent");
    Object* child = world().CreateObject("child", parent);
    child->AddComponent<Recorder>(&log, "c");
    Step(1, 0.005f);
    log.clear();

    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    Step(1, 0.005f);
    EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable"}));

    child->SetActive(false);
    parent->SetActive(true);  // the child stays inactive by itself
    EXPECT_EQ(log.size(), 1u);
    child->SetActive(true);
    Step(1, 0.005f);
    EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable", "c.OnEnable", "c.Update"}));
}

TEST_F(JournalWorld, ReparentingUnderInactiveObjectDisables) {
    Object* hidden = world().CreateObject("hidden");
    hidden->SetActive(false);
    Object* o = world().CreateObject("o");
    o->AddComponent<Recorder>(&log, "o");
    o->SetParent(hidden);
    EXPECT_EQ(log, (std::vector<std::string>{"o.OnEnable", "o.OnDisable"}));
}

TEST_F(JournalWorld, TearDownDestroysEverything) {
    world().CreateObject("a")->AddComponent<Recorder>(&log, "a");
    Restart();
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(world().ObjectCount(), 0u);
}

TEST_F(WorldFixture, ThrowingUpdateIsLoggedAndSkipped) {
    struct Thrower : Component {
        void Update(float) override { throw std::runtime_error("boom"); }
    };
    int updates = 0;
    struct Counter : Component {
        int* n;
        explicit Counter(int* p) : n(p) {}
        void Update(float) override { ++*n; }
    };
    Log::SetEcho(false);
    std::vector<std::string> lines;
    Log::SetCapture(&lines);
    world().CreateObject("t")->AddComponent<Thrower>();
    world().CreateObject("c")->AddComponent<Counter>(&updates);
    Step(2);
    Log::SetCapture(nullptr);
    Log::SetEcho(true);
    EXPECT_EQ(updates, 2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("boom"), std::string::npos);
}

TEST_F(WorldFixture, FrameTimeIsClampedAndCounted) {
    Step(1, 5.f);
    EXPECT_FLOAT_EQ(world().DeltaTime(), world().Config().MaxDeltaTime);
    Step(1, -1.f);
    EXPECT_FLOAT_EQ(world().DeltaTime(), 0.f);
    EXPECT_EQ(world().FrameCount(), 2u);
}

TEST_F(WorldFixture, GetComponentSearchesUpAndDown) {
    struct Marker : Component {};
    Object* top = world().CreateObject("top");
    Object* mid = world().CreateObject("mid", top);
    Object* leaf = world().CreateObject("leaf", mid);
    auto* m = top->AddComponent<Marker>();
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), m);
    EXPECT_EQ(top->GetComponentInChildren<Marker>(), m);
    EXPECT_EQ(leaf->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(world().Find("leaf"), leaf);
    EXPECT_EQ(mid->FindChild("leaf"), leaf);
}

}  // namespace
}  // namespace hexolo

namespace hexolo {
namespace {

using testing::WorldFixture;

// Activity is kept per object as it changes; it must always equal the walk up the parents,
// through activation, reparenting and handlers that change activity themselves.
bool Walked(const Object* o) {
    for (; o != nullptr; o = o->Parent())
        if (!o->ActiveSelf()) return false;
    return true;
}

// Switches another object off when its own object comes on.
class SwitchOff : public Component {
  public:
    Object* Other = nullptr;
    void OnEnable() override {
        if (Other != nullptr) Other->SetActive(false);
    }
};

TEST_F(WorldFixture, ActivityInTheHierarchyFollowsEveryChange) {
    World& w = world();
    Object* a = w.CreateObject("A");
    Object* b = w.CreateObject("B", a);
    Object* c = w.CreateObject("C", b);
    Object* d = w.CreateObject("D", c);
    Object* e = w.CreateObject("E");
    const std::vector<Object*> all{a, b, c, d, e};
    auto check = [&](const char* step) {
        for (const Object* o : all)
            EXPECT_EQ(o->ActiveInHierarchy(), Walked(o)) << step << " " << o->Name;
    };
    check("built");
    a->SetActive(false);
    check("a off");
    c->SetActive(false);
    a->SetActive(true);
    check("a on, c off");
    d->SetParent(e, false);
    check("d under e");
    e->SetActive(false);
    c->SetParent(e, true);
    check("c under inactive e");
    c->SetActive(true);
    e->SetActive(true);
    check("e on");
    // A handler that switches a deeper object off while its subtree comes on.
    e->SetActive(false);
    c->AddComponent<SwitchOff>()->Other = d;
    e->SetActive(true);
    check("handler");
    EXPECT_FALSE(d->ActiveInHierarchy());
}

}  // namespace
}  // namespace hexolo

namespace hexolo {
namespace {

using testing::WorldFixture;

// Counts its updates; on its first one it may switch another object on or off.
class Toggler : public Component {
  public:
    Object* Target = nullptr;
    bool TurnOn = false;
    int Updates = 0;
    void Update(float) override {
        if (Updates++ == 0 && Target != nullptr) Target->SetActive(TurnOn);
    }
};

// Frames walk only what may be active, yet a component switched on or off by an earlier one
// within the same pass is treated as a walk over every component would treat it.
TEST_F(WorldFixture, AnUpdateThatSwitchesALaterComponentTakesEffectInTheSamePass) {
    World& w = world();
    Object* first = w.CreateObject("First");
    Object* later = w.CreateObject("Later");
    Object* gone = w.CreateObject("Gone");
    auto* on = first->AddComponent<Toggler>();
    auto* off = first->AddComponent<Toggler>();
    auto* woken = later->AddComponent<Toggler>();
    auto* stopped = gone->AddComponent<Toggler>();
    Step();  // all start
    on->Target = later;
    on->TurnOn = true;
    off->Target = gone;
    later->SetActive(false);
    woken->Updates = 0;
    const int stoppedBefore = stopped->Updates;
    on->Updates = off->Updates = 0;
    Step();
    EXPECT_EQ(woken->Updates, 1);                // on again before its turn came
    EXPECT_EQ(stopped->Updates, stoppedBefore);  // off before its turn came
    Step();
    EXPECT_EQ(woken->Updates, 2);
    EXPECT_EQ(stopped->Updates, stoppedBefore);
}

}  // namespace
}  // namespace hexolo
