/*
 * Checks when objects, components and event listeners really go away. Destroy waits for the end of
 * the frame or for a delay, while DestroyImmediate acts at once, even from inside a Start. Small
 * components log their hooks, their start or their destructor into one shared list that is emptied
 * before each test. Removal is watched through Ref, which turns false once its target is gone; a
 * raw pointer gives no such sign and must not be used afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AutoDestroy.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {
std::vector<std::string> gLog;

class Mortal : public Component {
    REFLECT_TYPE(Mortal)
    std::string id = "m";
    void OnDisable() override { gLog.push_back(id + ":OnDisable"); }
    void OnDestroy() override { gLog.push_back(id + ":OnDestroy"); }
};

// Destroys its target from inside its own Update, as a fighter kills another mid-frame.
class Killer : public Component {
    REFLECT_TYPE(Killer)
    Ref<GameObject> target;
    // Seconds to wait; 0 means the end of the current frame.
    float delay = 0;
    bool sawTargetAfterDestroy = false;
    void Update() override {
        // Once the target is gone the Ref is false, so later updates do not ask again.
        if (!target) return;
        Destroy(target.get(), delay);
        // Still true at this point if removal is deferred; an immediate removal would leave false.
        sawTargetAfterDestroy = static_cast<bool>(target);
    }
};

// Removes its target at once from its Start, before the target's own Start has come.
class EarlyKiller : public Component {
    REFLECT_TYPE(EarlyKiller)
    Ref<GameObject> target;
    void Start() override {
        // Removes an object while the engine is walking the components that wait for their Start.
        if (target) Engine::Get().DestroyImmediate(target.get());
    }
};

// Says when it is freed.
class Freed : public Component {
    REFLECT_TYPE(Freed)
    std::string id = "f";
    // Logged from the destructor and not from OnDestroy, so it shows when the memory is released
    // and in what order.
    ~Freed() override { gLog.push_back(id + ":freed"); }
};

// Counts its Start.
class Starter : public Component {
    REFLECT_TYPE(Starter)
    void Start() override { gLog.push_back("started"); }
};
}  // namespace

REFLECT(Mortal, Component) {}
REFLECT(Killer, Component) {}
REFLECT(EarlyKiller, Component) {}
REFLECT(Starter, Component) {}
REFLECT(Freed, Component) {}

class LifetimeTest : public EngineFixture {
protected:
    void SetUp() override { gLog.clear(); }
};

TEST_F(LifetimeTest, DestroyTakesEffectAtTheEndOfTheFrameWithChildren) {
    GameObject* victim = Make("victim");
    victim->AddComponent<Mortal>()->id = "parent";
    Make("child", &victim->transform())->AddComponent<Mortal>()->id = "child";
    // Taken while the object is alive; victim itself dangles after the frame.
    Ref<GameObject> ref(victim);
    auto* killer = Make("killer")->AddComponent<Killer>();
    killer->target = victim;
    Frames(1);
    EXPECT_TRUE(killer->sawTargetAfterDestroy) << "removal must wait for the end of the frame";
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine().FindObjectByName("child"), nullptr);
    // OnDisable and OnDestroy, for the parent and for the child.
    EXPECT_EQ(gLog.size(), 4u);
    EXPECT_NE(std::find(gLog.begin(), gLog.end(), "child:OnDestroy"), gLog.end());
}

// Both while waiting disabled and while its turn to start is coming in the same pass.
TEST_F(LifetimeTest, AComponentRemovedBeforeItsStartNeverStarts) {
    GameObject* waiting = Make("waiting");
    waiting->AddComponent<Starter>()->SetEnabled(false);
    // Gives the engine two frames in which to pass over the disabled component before it is
    // removed.
    Frames(2);
    engine().DestroyImmediate(waiting);
    // Made before the victim, so its Start comes first and the victim's Starter is still waiting
    // when it is removed.
    auto* killer = Make("killer")->AddComponent<EarlyKiller>();
    GameObject* victim = Make("victim");
    victim->AddComponent<Starter>();
    killer->target = victim;
    Frames(2);
    EXPECT_TRUE(gLog.empty()) << "a removed component was started";
    EXPECT_EQ(engine().FindObjectOfType<Starter>(), nullptr);
    GameObject* next = Make("next");
    next->AddComponent<Starter>();
    Frames(1);
    EXPECT_EQ(gLog, std::vector<std::string>{"started"}) << "the waiting list still works after the removals";
}

TEST_F(LifetimeTest, DestroyingManyAtOnceTakesChildrenListedBesideTheirParents) {
    GameObject* parent = Make("parent");
    parent->AddComponent<Mortal>()->id = "parent";
    GameObject* child = Make("child", &parent->transform());
    child->AddComponent<Mortal>()->id = "child";
    GameObject* loner = Make("loner");
    loner->AddComponent<Mortal>()->id = "loner";
    GameObject* kept = Make("kept");
    kept->AddComponent<Mortal>()->id = "kept";
    // The child comes up three times: listed before its parent, taken along with the parent, and
    // listed again at the end. Its OnDestroy must still run once.
    engine().DestroyImmediate(std::vector<Ref<GameObject>>{Ref<GameObject>(child), Ref<GameObject>(parent),
                                                          Ref<GameObject>(loner), Ref<GameObject>(child)});
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "child:OnDestroy"), 1);
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "parent:OnDestroy"), 1);
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "loner:OnDestroy"), 1);
    EXPECT_EQ(engine().FindObjectOfType<Mortal>(), kept->GetComponent<Mortal>());
    EXPECT_EQ(engine().objectCount(), 1u);
}

// Removals one at a time leave gaps in the engine's object list that close at the frame's end: objects are
// freed in the order they were made (a child made before its parent first), the count is right at once, and
// objects made or moved up after a gap closed are still the ones removed.
TEST_F(LifetimeTest, ObjectsRemovedAtOnceAreFreedInCreationOrderAndCountedRightAway) {
    GameObject* child = Make("child");
    child->AddComponent<Freed>()->id = "child";
    GameObject* parent = Make("parent");
    parent->AddComponent<Freed>()->id = "parent";
    // Makes the child older than its parent, so freeing in creation order differs from freeing
    // parents first.
    child->transform().SetParent(&parent->transform(), false);
    // Carries no Freed, so its removal leaves no line in the log.
    GameObject* first = Make("first");
    GameObject* kept = Make("kept");
    kept->AddComponent<Freed>()->id = "kept";
    engine().DestroyImmediate(parent);
    EXPECT_EQ(gLog, (std::vector<std::string>{"child:freed", "parent:freed"}));
    // Of four objects, first and kept remain, and no frame has run yet. Adding late makes three,
    // and removing first makes two again.
    EXPECT_EQ(engine().objectCount(), 2u);
    GameObject* late = Make("late");
    late->AddComponent<Freed>()->id = "late";
    engine().DestroyImmediate(first);
    EXPECT_EQ(engine().objectCount(), 2u);
    Frames(1);
    EXPECT_EQ(engine().objectCount(), 2u);
    gLog.clear();
    // Closing the gaps moved late to an earlier place in the list. Removing it must still hit late
    // and not its neighbour.
    engine().DestroyImmediate(late);
    EXPECT_EQ(gLog, (std::vector<std::string>{"late:freed"}));
    Ref<GameObject> keptRef(kept);
    EXPECT_TRUE(keptRef);
    EXPECT_EQ(engine().objectCount(), 1u);
}

TEST_F(LifetimeTest, DelayedDestroyWaitsItsTime) {
    GameObject* victim = Make("victim");
    Ref<GameObject> ref(victim);
    engine::Destroy(victim, 0.5f);
    Frames(29);  // 0.483 s
    EXPECT_TRUE(ref);
    // 31 frames in all make 0.517 s, just past the delay.
    Frames(2);
    EXPECT_FALSE(ref);
}

TEST_F(LifetimeTest, DestroyingAComponentLeavesItsObject) {
    GameObject* go = Make("go");
    Ref<Mortal> comp(go->AddComponent<Mortal>());
    engine::Destroy(comp.get());
    // A single component is also kept until the frame ends.
    EXPECT_TRUE(comp);
    Frames(1);
    EXPECT_FALSE(comp);
    EXPECT_EQ(go->GetComponent<Mortal>(), nullptr);
    EXPECT_EQ(engine().FindObjectOfType<Mortal>(), nullptr);
    EXPECT_EQ(gLog, (std::vector<std::string>{"m:OnDisable", "m:OnDestroy"}));
}

TEST_F(LifetimeTest, DestroyingTwiceAndDestroyingTheDestroyedIsHarmless) {
    GameObject* go = Make("go");
    go->AddComponent<Mortal>();
    Ref<GameObject> ref(go);
    engine::Destroy(go);
    // A second request with a longer delay must not put off the first: the object is gone after
    // one frame.
    engine::Destroy(go, 2);
    Frames(1);
    EXPECT_FALSE(ref);
    engine::Destroy(ref.get());  // null
    // Over three seconds, so the request with the 2 second delay would have come due if it were
    // still pending.
    Frames(200);
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "m:OnDestroy"), 1);
}

TEST_F(LifetimeTest, EventListenersRunInOrderAndAnOwnedListenerDiesWithItsOwner) {
    Event<int> e;
    std::vector<int> got;
    // Declared before the first listener, which captures it by reference, and filled in only when
    // the second one subscribes.
    EventToken second = 0;
    e.Subscribe([&](int v) {
        got.push_back(v);
        e.Unsubscribe(second);  // removed during the raise: not called after
    });
    second = e.Subscribe([&](int v) { got.push_back(v * 10); });
    GameObject* owner = Make("owner");
    e.Subscribe(owner, [&](int v) { got.push_back(v * 100); });
    e.Invoke(1);
    // The second listener would have added 10. The owned one after it still runs, so removal
    // during a raise does not skip its neighbour.
    EXPECT_EQ(got, (std::vector<int>{1, 100}));
    engine::Destroy(owner);
    Frames(1);
    got.clear();
    e.Invoke(2);
    // The owned listener would have added 200. The first listener unsubscribes the same token
    // again here, which must do no harm.
    EXPECT_EQ(got, (std::vector<int>{2}));
    EXPECT_EQ(e.Count(), 1);
}

TEST_F(LifetimeTest, AutoDestroyRemovesItsObjectAfterItsTime) {
    GameObject* puff = Make("puff");
    puff->AddComponent<AutoDestroy>()->seconds = 0.5f;
    Ref<GameObject> ref(puff);
    Frames(29);
    EXPECT_TRUE(ref);
    // 32 frames in all make 0.533 s, one frame more slack than in the delayed Destroy test.
    Frames(3);
    EXPECT_FALSE(ref);
}
