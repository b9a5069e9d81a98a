#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {
std::vector<std::string> gTrace;

// Records every hook it receives, prefixed with its tag.
class HookRecorder : public Component {
    REFLECT_TYPE(HookRecorder)
    std::string id = "a";
    // Awake and OnEnable run inside AddComponent when the object is active, so they carry the
    // default id even if the test sets another one on the next line. Under an inactive parent they
    // come later and show the new id.
    void Awake() override { gTrace.push_back(id + ":Awake"); }
    void OnEnable() override { gTrace.push_back(id + ":OnEnable"); }
    void Start() override { gTrace.push_back(id + ":Start"); }
    void Update() override { gTrace.push_back(id + ":Update"); }
    void FixedUpdate() override { gTrace.push_back(id + ":FixedUpdate"); }
    void LateUpdate() override { gTrace.push_back(id + ":LateUpdate"); }
    void OnDisable() override { gTrace.push_back(id + ":OnDisable"); }
    void OnDestroy() override { gTrace.push_back(id + ":OnDestroy"); }
    // Not an engine hook: it is reached by name, through the Method entry in the REFLECT block
    // below.
    void Ping() { gTrace.push_back(id + ":Ping"); }
};

// Writes the engine-wide stages into the same trace as the components, so their relative order
// shows. The time arguments are ignored.
class SystemRecorder : public EngineSystem {
public:
    void PollInput() override { gTrace.push_back("sys:PollInput"); }
    void PhysicsStep(float) override { gTrace.push_back("sys:PhysicsStep"); }
    void AnimatorsAdvance(float) override { gTrace.push_back("sys:Animators"); }
    void LateAdvance(float) override { gTrace.push_back("sys:LateAdvance"); }
    void Draw() override { gTrace.push_back("sys:Draw"); }
    void FrameEnd() override { gTrace.push_back("sys:FrameEnd"); }
};

// Adds a second component from its first Update: that one must wait for the next frame.
class Spawner : public Component {
    REFLECT_TYPE(Spawner)
    void Update() override {
        // Spawns once only; otherwise every frame would add a component and the counts in the test
        // would not hold.
        if (done) return;
        done = true;
        gameObject().AddComponent<HookRecorder>()->id = "late";
        gTrace.push_back("spawned");
    }
    bool done = false;
};

// Enables another component from its Start.
class Enabler : public Component {
    REFLECT_TYPE(Enabler)
    void Start() override {
        // An Enabler whose target was never set does nothing.
        if (target) target->SetEnabled(true);
    }

public:
    Ref<Component> target;
};
}  // namespace

// The id field and Ping become reachable by name here; SendToFirst relies on it.
REFLECT(HookRecorder, Component) { t.Field("id", &HookRecorder::id).Method("Ping", &HookRecorder::Ping); }
REFLECT(Spawner, Component) {}
REFLECT(Enabler, Component) {}

class FrameOrderTest : public EngineFixture {
protected:
    void SetUp() override { gTrace.clear(); }
};

TEST_F(FrameOrderTest, OneFrameRunsTheStagesInOrder) {
    SystemRecorder sys;
    engine().AddSystem(&sys);
    Make("a")->AddComponent<HookRecorder>();
    EXPECT_EQ(gTrace, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    gTrace.clear();
    engine().Frame(0.02f);  // exactly one fixed step
    // Start comes before the first FixedUpdate, not just before Update. Comparing the whole trace
    // also proves that no stage runs twice.
    std::vector<std::string> want{"sys:PollInput", "a:Start",    "a:FixedUpdate",   "sys:PhysicsStep", "a:Update",
                                  "sys:Animators", "a:LateUpdate", "sys:LateAdvance", "sys:Draw",        "sys:FrameEnd"};
    EXPECT_EQ(gTrace, want);
    // The system lives on this test's stack, so the engine must let go of its address before the
    // test returns.
    engine().RemoveSystem(&sys);
}

TEST_F(FrameOrderTest, FixedStepsFollowAccumulatedScaledTime) {
    Make("a")->AddComponent<HookRecorder>();
    // A fixed step is 0.02 s. 60 frames of 1/60 s make one second, so 50 steps; double speed needs
    // only 30 frames for the same; scale 0 gives none. One frame of a whole second gives about 16,
    // not 50, because the frame's delta is capped first.
    struct Case {
        float timeScale, dt;
        int frames, fixedSteps;
    } cases[] = {{1, 1 / 60.f, 60, 50}, {2, 1 / 60.f, 30, 50}, {0, 1 / 60.f, 30, 0}, {1, 1.0f, 1, 16}};
    // The cases share one engine, so a remainder shorter than a step can pass from one case to the
    // next.
    for (const Case& c : cases) {
        Time::timeScale = c.timeScale;
        gTrace.clear();
        Frames(c.frames, c.dt);
        long n = std::count(gTrace.begin(), gTrace.end(), "a:FixedUpdate");
        // One step more or less at the boundary is rounding; more than that is a wrong accumulator.
        EXPECT_NEAR(n, c.fixedSteps, 1) << "timeScale " << c.timeScale << " dt " << c.dt;
    }
    // The time scale is global state, and the cap check below is meant for normal speed.
    Time::timeScale = 1;
    Frames(1, 1.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime, Time::kMaxDelta);  // a long hitch is capped
}

TEST_F(FrameOrderTest, StartRunsOnceBeforeTheFirstUpdateAndNewComponentsWaitAFrame) {
    Make("a")->AddComponent<Spawner>();
    Frames(1);
    EXPECT_EQ(std::count(gTrace.begin(), gTrace.end(), "late:Update"), 0);
    Frames(2);
    auto start = std::find(gTrace.begin(), gTrace.end(), "late:Start");
    auto update = std::find(gTrace.begin(), gTrace.end(), "late:Update");
    ASSERT_NE(start, gTrace.end());
    // If the update were missing, its iterator would be end() and this would still pass; the count
    // of 2 below rules that out.
    EXPECT_LT(start, update);
    EXPECT_EQ(std::count(gTrace.begin(), gTrace.end(), "late:Start"), 1);
    // Added during the first frame, so it updates in the second and third only.
    EXPECT_EQ(std::count(gTrace.begin(), gTrace.end(), "late:Update"), 2);
}

TEST_F(FrameOrderTest, InactiveObjectsWaitForAwakeAndSkipUpdates) {
    GameObject* parent = Make("parent");
    parent->SetActive(false);
    // The child itself was never switched off; its inactive parent alone holds back its Awake.
    GameObject* child = Make("child", &parent->transform());
    child->AddComponent<HookRecorder>()->id = "c";
    Frames(2);
    EXPECT_TRUE(gTrace.empty());
    parent->SetActive(true);
    Frames(1);
    std::erase(gTrace, "c:FixedUpdate");  // depends on the accumulator, not on activation
    EXPECT_EQ(gTrace, (std::vector<std::string>{"c:Awake", "c:OnEnable", "c:Start", "c:Update", "c:LateUpdate"}));
    gTrace.clear();
    parent->SetActive(false);
    // No frame has run since SetActive, so OnDisable must have been called from within it.
    EXPECT_EQ(gTrace, (std::vector<std::string>{"c:OnDisable"}));
    EXPECT_EQ(engine().FindObjectOfType<HookRecorder>(), nullptr);
}

TEST_F(FrameOrderTest, DisabledComponentIsSkippedButKeepsItsState) {
    auto* rec = Make("a")->AddComponent<HookRecorder>();
    Frames(1);
    gTrace.clear();
    rec->SetEnabled(false);
    Frames(2);
    // Two frames add nothing: FixedUpdate and LateUpdate are skipped as well as Update.
    EXPECT_EQ(gTrace, (std::vector<std::string>{"a:OnDisable"}));
    rec->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(std::count(gTrace.begin(), gTrace.end(), "a:Start"), 0);  // already started
    EXPECT_EQ(std::count(gTrace.begin(), gTrace.end(), "a:Update"), 1);
}

// A component that waits disabled is passed over frame after frame; it must still start as soon as it is
// enabled, also when another component's Start enables it after the waiting list was walked past it.
TEST_F(FrameOrderTest, WaitingComponentStartsOnceEnabledFromAnUpdateOrAnotherStart) {
    auto* early = Make("early")->AddComponent<HookRecorder>();
    early->id = "early";
    early->SetEnabled(false);
    auto* late = Make("late")->AddComponent<HookRecorder>();
    late->id = "late";
    late->SetEnabled(false);
    gTrace.clear();
    Frames(3);
    EXPECT_TRUE(gTrace.empty()) << "disabled: neither Start nor Update";

    Make("enabler")->AddComponent<Enabler>()->target = early;  // starts after `early` was passed over
    // The enabler starts in the first frame. The second leaves time for early to start if that
    // pass does not return to it, so the test demands one Start but not a particular frame.
    Frames(2);
    EXPECT_EQ(std::count(gTrace.begin(), gTrace.end(), "early:Start"), 1);
    EXPECT_LT(std::find(gTrace.begin(), gTrace.end(), "early:Start"),
              std::find(gTrace.begin(), gTrace.end(), "early:Update"));

    gTrace.clear();
    late->SetEnabled(true);  // between frames, as an Update would
    Frames(1);
    EXPECT_EQ(std::count(gTrace.begin(), gTrace.end(), "late:Start"), 1);
    EXPECT_EQ(std::count(gTrace.begin(), gTrace.end(), "late:Update"), 1);
}

TEST_F(FrameOrderTest, SceneSearchFindsActiveEnabledComponentsInCreationOrder) {
    auto* first = Make("1")->AddComponent<HookRecorder>();
    auto* second = Make("2")->AddComponent<HookRecorder>();
    auto* third = Make("3")->AddComponent<HookRecorder>();
    EXPECT_EQ(engine().FindObjectOfType<HookRecorder>(), first);
    // The two ways to be hidden from a search: a disabled component, and an enabled one on an
    // inactive object.
    first->SetEnabled(false);
    third->gameObject().SetActive(false);
    EXPECT_EQ(engine().FindObjectsOfType<HookRecorder>(), (std::vector<HookRecorder*>{second}));
    EXPECT_EQ(engine().FindObjectOfTypeName("HookRecorder"), second);
    // An unknown type name gives null, not an error.
    EXPECT_EQ(engine().FindObjectOfTypeName("NoSuchClass"), nullptr);
    EXPECT_TRUE(engine().SendToFirst("HookRecorder", "Ping"));
    // Spawner is a registered type, so it is the lack of an instance that gives false here.
    EXPECT_FALSE(engine().SendToFirst("Spawner", "Ping"));  // none in the scene: the step is skipped
}

// Two sides that take turns: the side made first does not run its hooks first every time. In each pass the
// order stream picks the side that goes second, after every other component; the same seed picks the same
// way again, and without turns everything runs in creation order.
TEST_F(FrameOrderTest, SidesThatTakeTurnsGoFirstByTheSeedNotByCreation) {
    auto firsts = [&](uint64_t seed, bool turns) {
        Random::InitState(seed);
        engine().SetTurnTaking(turns ? 1u << 7 : 0, turns ? 1u << 6 : 0);
        GameObject* blue = Make("blue");
        blue->SetLayer(7);
        blue->AddComponent<HookRecorder>()->id = "blue";
        GameObject* red = Make("red");
        red->SetLayer(6);
        red->AddComponent<HookRecorder>()->id = "red";
        Make("neutral")->AddComponent<HookRecorder>()->id = "neutral";
        engine().Frame(0.02f);  // starts them
        std::string order;
        for (int frame = 0; frame < 40; ++frame) {
            gTrace.clear();
            engine().Frame(0.02f);
            std::vector<std::string> updates;
            for (const std::string& t : gTrace)
                if (t.ends_with(":Update")) updates.push_back(t);
            EXPECT_EQ(updates.size(), 3u) << "each runs once a pass";
            EXPECT_NE(std::find(updates.begin(), updates.end(), "neutral:Update"), updates.end());
            auto blueAt = std::find(updates.begin(), updates.end(), "blue:Update");
            auto redAt = std::find(updates.begin(), updates.end(), "red:Update");
            order += blueAt < redAt ? 'B' : 'R';
        }
        engine().DestroyImmediate(blue);
        engine().DestroyImmediate(red);
        engine().DestroyImmediate(engine().FindObjectByName("neutral"));
        return order;
    };
    EXPECT_EQ(firsts(5, false), std::string(40, 'B')) << "creation order without turns";
    std::string turned = firsts(5, true);
    EXPECT_EQ(turned, firsts(5, true)) << "the same seed takes the same turns";
    EXPECT_NE(turned, firsts(6, true));
    auto blueFirst = std::count(turned.begin(), turned.end(), 'B');
    EXPECT_GT(blueFirst, 8) << turned;
    EXPECT_LT(blueFirst, 32) << turned;
    engine().SetTurnTaking(0, 0);
}
