/*
 * Drives the Animator through small controllers and clips written as JSON into temporary content.
 * Build writes a controller, clears the asset cache and makes an object with a probe and an
 * Animator; the test then sets parameters, steps frames, and reads the state name together with
 * the value the clip wrote into the probe. Tracks and events reach the probe by name through
 * reflection, so its registration below is part of the setup. Frames last 1/60 s unless a length
 * is passed, and most expected numbers follow from that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempContent.h"

using namespace engine;

namespace {
// Animated by tracks and receiving clip events.
class AnimatorProbe : public Component {
    REFLECT_TYPE(AnimatorProbe)
    float value = 0;
    // A two-part field, so a track can aim at one member, as in "AnimatorProbe.force.y".
    Vec2 force{};
    std::vector<std::string> calls;
    void Step() { calls.push_back("Step"); }
    void Note(const std::string& s) { calls.push_back("Note " + s); }
};

// A second receiver of the same event on the same object.
class StepCounter : public Component {
    REFLECT_TYPE(StepCounter)
    int steps = 0;
    void Step() { ++steps; }
};
}  // namespace

// Only names registered here can be reached from a clip. calls is left out, and the broken-file
// test relies on that: a track aimed at "AnimatorProbe.calls" has to be refused.
REFLECT(AnimatorProbe, Component) {
    t.Field("value", &AnimatorProbe::value).Field("force", &AnimatorProbe::force);
    t.Method("Step", &AnimatorProbe::Step).Method("Note", &AnimatorProbe::Note);
}
// Note is not registered here, so a Note event meets a component that lacks the method, which the
// event test expects to pass without a log line.
REFLECT(StepCounter, Component) { t.Method("Step", &StepCounter::Step); }

namespace {
// A clip holding AnimatorProbe.value at one level.
std::string Level(float v, bool loop = true) {
    // A single key gives the same value at any time in the clip, so the probe shows which clip is
    // playing, or in what mixture, and not how far it has run.
    return R"({"length": 1, "loop": )" + std::string(loop ? "true" : "false") +
           R"(, "tracks": [{"target": "AnimatorProbe.value", "keys": [[0, )" + std::to_string(v) + "]]}]}";
}
}  // namespace

class AnimatorTest : public EngineFixture {
protected:
    TempContent content;
    // Declared after content and built from the base fixture's engine, so both exist before it and
    // outlive it.
    AnimationSystem animation{engine()};
    GameObject* go = nullptr;
    AnimatorProbe* probe = nullptr;
    Animator* animator = nullptr;

    // Each clip has its own level, so probe->value confirms the playing clip independently of the
    // state name the animator reports.
    void SetUp() override {
        content.Write("animations/idle.json", Level(1));
        content.Write("animations/walk.json", Level(2));
        content.Write("animations/die.json", Level(3, false));
        content.Write("animations/jump.json", Level(4, false));
    }
    // A fresh object playing the given controller (the asset cache forgets the previous one).
    void Build(const std::string& controllerJson) {
        // Every call overwrites the same file and points go, probe and animator at a new object.
        // The previous object is not destroyed here; tests that build in a loop destroy it
        // themselves before the next round.
        content.Write("animators/test.json", controllerJson);
        Resources::ClearCache();
        go = Make("Fighter");
        probe = go->AddComponent<AnimatorProbe>();
        animator = go->AddComponent<Animator>();
        animator->controller = AssetRef<AnimatorController>("test");
    }
};

TEST_F(AnimatorTest, TriggerFiresOneTransitionAndIsConsumedByIt) {
    // At speed 5 the one-second jump clip takes 0.2 s, or 12 frames, and exitTime 1 lets it leave
    // after one full pass without any condition.
    Build(R"({"parameters": [{"name": "Jump", "type": "trigger"}],
             "states": [{"name": "Idle", "clip": "idle"}, {"name": "Jump", "clip": "jump", "speed": 5}],
             "transitions": [{"from": "Idle", "to": "Jump", "conditions": [{"parameter": "Jump", "mode": "If"}]},
                             {"from": "Jump", "to": "Idle", "exitTime": 1}]})");
    // No defaultState is given, and the animator begins in the first state listed.
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(probe->value, 1);

    animator->SetTrigger("Jump");
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Jump");
    EXPECT_FLOAT_EQ(probe->value, 4);
    EXPECT_FALSE(animator->GetBool("Jump")) << "firing the transition consumes the trigger";

    Frames(20);  // the jump lasts 0.2 s, then exits
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    Frames(20);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle") << "a consumed trigger does not fire again";

    // A trigger no transition of the current state uses waits until one does.
    animator->Play("Jump");
    // The way out of Jump has no condition, so nothing consumes this trigger until the animator is
    // back in Idle.
    animator->SetTrigger("Jump");
    Frames(1);
    EXPECT_TRUE(animator->GetBool("Jump"));
    // With the frame before, 21 have run: about 12 finish the first jump, then the waiting trigger
    // starts a second, which is still under way when the state is read.
    Frames(20);
    EXPECT_EQ(animator->GetCurrentStateName(), "Jump") << "back in Idle, the waiting trigger fired at once";
    EXPECT_FALSE(animator->GetBool("Jump"));
}

TEST_F(AnimatorTest, FloatConditionsCompareStrictly) {
    Build(R"({"parameters": [{"name": "Speed", "type": "float", "default": 0.4}],
             "states": [{"name": "Idle", "clip": "idle"}, {"name": "Walk", "clip": "walk"}],
             "transitions": [
               {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.5}]},
               {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.5}]}]})");
    struct Case {
        float speed;
        const char* state;
    };
    // The cases run in order on one animator, so each starts in the state the last one left. 0.5
    // comes twice for that reason: it keeps Idle the first time and Walk the second, since neither
    // Greater nor Less holds at the threshold.
    for (Case c : {Case{0.4f, "Idle"}, Case{0.5f, "Idle"}, Case{0.6f, "Walk"}, Case{0.5f, "Walk"}, Case{0.1f, "Idle"}}) {
        animator->SetFloat("Speed", c.speed);
        Frames(1);
        EXPECT_EQ(animator->GetCurrentStateName(), c.state) << "speed " << c.speed;
        // The transition has no duration, so the new clip's value is already there in full on the
        // frame that switches.
        EXPECT_FLOAT_EQ(probe->value, std::string(c.state) == "Idle" ? 1 : 2);
    }
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.1f);
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateButReentersOnlyWhenAllowed) {
    for (bool toSelf : {false, true}) {
        SCOPED_TRACE(toSelf ? "may re-enter" : "may not re-enter");
        Build(R"({"parameters": [{"name": "Dead", "type": "bool"}, {"name": "Moving", "type": "bool"}],
                 "states": [{"name": "Idle", "clip": "idle"}, {"name": "Walk", "clip": "walk"}, {"name": "Die", "clip": "die"}],
                 "transitions": [
                   {"anyState": true, "to": "Die", "canTransitionToSelf": )" +
             std::string(toSelf ? "true" : "false") + R"(, "conditions": [{"parameter": "Dead", "mode": "If"}]},
                   {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Moving", "mode": "If"}]}]})");
        // Goes to Walk first, so that the any-state transition is seen leaving a state other than
        // the initial one.
        animator->SetBool("Moving", true);
        Frames(1);
        ASSERT_EQ(animator->GetCurrentStateName(), "Walk");
        animator->SetBool("Dead", true);
        Frames(1);
        EXPECT_EQ(animator->GetCurrentStateName(), "Die");
        EXPECT_FLOAT_EQ(probe->value, 3);
        // Dead stays true throughout. If Die may re-enter, each frame restarts it at time 0; if
        // not, 30 frames of 1/60 s in a one-second clip bring it to 0.5.
        Frames(30);
        EXPECT_EQ(animator->GetCurrentStateName(), "Die");
        if (toSelf)
            EXPECT_FLOAT_EQ(animator->normalizedTime(), 0) << "re-entered every frame";
        else
            EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-3f) << "stayed in the state since it was entered";
        // Removes this round's fighter before the next Build; the extra frame lets the removal
        // take effect.
        Destroy(go);
        Frames(1);
    }
}

// Of the transitions that may leave the current state, the first whose conditions hold is taken: any-state
// ones before the state's own, then in file order; a jump to another state tries that state's.
TEST_F(AnimatorTest, TransitionsOfTheCurrentStateAreTriedInOrder) {
    // Two transitions leave Idle on the same condition, so only their order can decide between
    // them. The any-state one is listed last on purpose: taking it first cannot be explained by
    // file order.
    Build(R"({"parameters": [{"name": "Go", "type": "bool"}, {"name": "Fall", "type": "bool"}],
             "states": [{"name": "Idle", "clip": "idle"}, {"name": "Walk", "clip": "walk"},
                        {"name": "Die", "clip": "die"}, {"name": "Jump", "clip": "jump"}],
             "transitions": [
               {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Go", "mode": "If"}]},
               {"from": "Idle", "to": "Jump", "conditions": [{"parameter": "Go", "mode": "If"}]},
               {"from": "Jump", "to": "Idle", "conditions": [{"parameter": "Go", "mode": "IfNot"}]},
               {"anyState": true, "to": "Die", "conditions": [{"parameter": "Fall", "mode": "If"}]}]})");
    animator->SetBool("Go", true);
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Walk") << "the first of two that hold";
    Frames(5);
    EXPECT_EQ(animator->GetCurrentStateName(), "Walk") << "Idle's transitions do not leave Walk";
    animator->Play("Jump");
    animator->SetBool("Go", false);
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle") << "Jump's own transition, after the jump";
    // From Idle, Go alone would lead to Walk. With both parameters true on the same frame,
    // arriving in Die shows that any-state transitions are tried first.
    animator->SetBool("Go", true);
    animator->SetBool("Fall", true);
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Die") << "the any-state transition comes first";
    EXPECT_FLOAT_EQ(probe->value, 3);
}

TEST_F(AnimatorTest, BlendTreeWeighsTheTwoNeighbouringClips) {
    content.Write("animations/back.json", Level(100));
    content.Write("animations/still.json", Level(150));
    content.Write("animations/ahead.json", Level(300));
    Build(R"({"parameters": [{"name": "Direction", "type": "float"}],
             "states": [{"name": "Move", "blendTree": {"parameter": "Direction", "children": [
               {"threshold": -1, "clip": "back"}, {"threshold": 0, "clip": "still"}, {"threshold": 1, "clip": "ahead"}]}}]})");
    struct Case {
        float direction, value;
    };
    // Between thresholds the two nearest clips share the weight: at 0.25 it is 0.75 * 150 + 0.25 *
    // 300 = 187.5. Beyond either end, as at -5 and 9, the outermost clip plays alone.
    for (Case c : {Case{-5, 100}, Case{-1, 100}, Case{-0.5f, 125}, Case{0, 150}, Case{0.25f, 187.5f}, Case{1, 300},
                   Case{9, 300}}) {
        animator->SetFloat("Direction", c.direction);
        Frames(1);
        EXPECT_FLOAT_EQ(probe->value, c.value) << "direction " << c.direction;
    }
}

TEST_F(AnimatorTest, CrossFadeMovesFromOneStateToTheOtherOverItsDuration) {
    Build(R"({"parameters": [{"name": "Go", "type": "trigger"}],
             "states": [{"name": "Idle", "clip": "idle"}, {"name": "Walk", "clip": "walk"}],
             "transitions": [{"from": "Idle", "to": "Walk", "duration": 0.5,
                              "conditions": [{"parameter": "Go", "mode": "If"}]}]})");
    animator->SetTrigger("Go");
    // This frame only starts the fade, so the frames after it measure its progress from zero.
    Frames(1);
    EXPECT_TRUE(animator->IsInTransition());
    Frames(15);  // half of the 0.5 s fade
    // During a fade the current state is still the one being left, and the target is reported as
    // the next state. Half way, the value is 0.5 * 1 + 0.5 * 2 = 1.5.
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_EQ(animator->GetNextStateName(), "Walk");
    EXPECT_NEAR(probe->value, 1.5f, 1e-3f);
    // Makes 31 frames since the fade began, one more than 0.5 s needs, so rounding in the summed
    // time cannot leave it unfinished.
    Frames(16);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(animator->GetCurrentStateName(), "Walk");
    EXPECT_FLOAT_EQ(probe->value, 2);
}

TEST_F(AnimatorTest, TracksWriteComponentFieldsAndTransformsAndFindAReplacedTarget) {
    // The tracks cover a field on the animated object, a child's rotation, one member of a child's
    // field, a grandchild's position, and a path that matches no object.
    content.Write("animations/reach.json", R"({"length": 1, "tracks": [
        {"target": "AnimatorProbe.value", "keys": [[0, 0], [1, 10]]},
        {"path": "Arm", "target": "localRotation", "keys": [[0, 0], [1, 90]]},
        {"path": "Arm", "target": "AnimatorProbe.force.y", "keys": [[0, 2], [0.5, 3], [1, 5]]},
        {"path": "Arm/Hand", "target": "localPosition.x", "keys": [[0, 1], [1, 3]]},
        {"path": "Tail", "target": "localRotation", "keys": [[0, 0], [1, 1]]}]})");
    Build(R"({"states": [{"name": "Reach", "clip": "reach"}]})");
    // The children are made after Build but before the first frame, so the tracks can find them
    // when the clip starts.
    GameObject* arm = Make("Arm", &go->transform());
    auto* armProbe = arm->AddComponent<AnimatorProbe>();
    GameObject* hand = Make("Hand", &arm->transform());

    Frames(15);  // 0.25 s
    EXPECT_NEAR(probe->value, 2.5f, 1e-3f);
    EXPECT_NEAR(arm->transform().localRotation(), 22.5f, 1e-3f);
    // A quarter second in lies half way between the keys at 0 and 0.5, giving 2.5. The unchanged x
    // below shows that writing one member leaves the other alone.
    EXPECT_NEAR(armProbe->force.y, 2.5f, 1e-3f);
    EXPECT_FLOAT_EQ(armProbe->force.x, 0);
    EXPECT_NEAR(hand->transform().localPosition().x, 1.5f, 1e-3f);

    // Takes Hand with it, so two paths lose their targets while the clip keeps running.
    Destroy(arm);
    Frames(3);
    EXPECT_EQ(Log::Count("nothing to animate at \"Tail\""), 1) << "a target that was never there, once";
    // The quote after Arm is left open in the search text so that it matches messages about
    // "Arm/Hand" as well.
    EXPECT_EQ(Log::Count("nothing to animate at \"Arm"), 0) << "a target that went away is not a fault";
    GameObject* newArm = Make("Arm", &go->transform());
    auto* newProbe = newArm->AddComponent<AnimatorProbe>();
    // 15 + 3 + 12 = 30 frames, so the clip stands at 0.5 s. The new arm gets the value for that
    // time, 45 degrees, which shows the clip did not restart when its target was replaced.
    Frames(12);  // 0.5 s
    EXPECT_NEAR(newArm->transform().localRotation(), 45, 1e-3f);
    EXPECT_NEAR(newProbe->force.y, 3, 1e-3f);
    Frames(60);
    EXPECT_FLOAT_EQ(probe->value, 10) << "a clip that does not loop holds its last key";
}

TEST_F(AnimatorTest, EventsFireOncePerPassEvenWhenAFrameJumpsOverThem) {
    content.Write("animations/beat.json", R"({"length": 1, "loop": true, "events": [
        {"time": 0, "method": "Note", "arg": "start"}, {"time": 0.5, "method": "Step"}]})");
    content.Write("animations/once.json", R"({"length": 1, "events": [{"time": 0.5, "method": "Step"}]})");
    content.Write("animations/quick.json", R"({"length": 0.1, "loop": true, "events": [{"time": 0.05, "method": "Step"}]})");
    struct Case {
        const char* clip;
        float frame;
        int frames;
        int steps, starts;
    };
    // Frame counts keep clear of the event times, so float sums cannot land on them.
    for (Case c : {Case{"beat", 1.0f / 60, 140, 2, 3}, Case{"beat", 0.3f, 6, 2, 2}, Case{"beat", 0.3f, 1, 0, 1},
                   Case{"quick", 0.3f, 1, 3, 0}, Case{"once", 0.3f, 10, 1, 0}, Case{"once", 1.0f / 60, 200, 1, 0}}) {
        SCOPED_TRACE(std::string(c.clip) + " frames of " + std::to_string(c.frame) + " x" + std::to_string(c.frames));
        Build(R"({"states": [{"name": "S", "clip": ")" + std::string(c.clip) + R"("}]})");
        auto* counter = go->AddComponent<StepCounter>();
        // Cleared for each case, so the check for zero log lines covers this clip alone.
        Log::Clear();
        Frames(c.frames, c.frame);
        int steps = 0, starts = 0;
        // Anything that is not "Step" is counted as a start; the only other call these clips make
        // is Note.
        for (auto& call : probe->calls) (call == "Step" ? steps : starts) += 1;
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(counter->steps, c.steps) << "every component with the method receives the event";
        EXPECT_EQ(Log::Lines().size(), 0u) << "components without the method are passed over silently";
        Destroy(go);
        Frames(1);
    }
}

TEST_F(AnimatorTest, BrokenFilesNameTheFileThePlaceAndTheFault) {
    const std::string ok = R"({"name": "Idle", "clip": "idle"})";
    struct Case {
        std::string controller, fragment;
    };
    // The clip itself is well formed and the component exists; only the field is out of reach,
    // because calls is not registered.
    content.Write("animations/badtarget.json",
                  R"({"length": 1, "tracks": [{"target": "AnimatorProbe.calls", "keys": [[0, 1]]}]})");
    // Each controller has one fault, and its fragment holds the position in the file as well as
    // the reason, so a message that gives only the reason fails the test.
    for (const Case& c : std::vector<Case>{
             {R"({"states": [)" + ok + R"(], "transitions": [{"from": "Idle", "to": "Idle",
                  "conditions": [{"parameter": "Speed", "mode": "Greater"}]}]})",
              "transitions[0]: conditions[0]: unknown parameter \"Speed\""},
             {R"({"states": [)" + ok + R"(], "transitions": [{"from": "Idle", "to": "Run", "exitTime": 1}]})",
              "transitions[0]: to: unknown state \"Run\""},
             {R"({"states": [)" + ok + R"(], "defaultState": "Run"})", "defaultState: unknown state \"Run\""},
             {R"({"parameters": [{"name": "On", "type": "bool"}], "states": [)" + ok +
                  R"(], "transitions": [{"anyState": true, "to": "Idle", "conditions": [{"parameter": "On", "mode": "Greater"}]}]})",
              "mode Greater does not fit parameter \"On\""},
             {R"({"states": [{"name": "Idle", "clip": "missing"}]})", "states[0]: clip: unknown clip \"missing\""},
             {R"({"states": [{"name": "Idle", "clip": "badtarget"}]})", "tracks[0]: target: bad track target"},
         }) {
        // All cases reuse one file name, so the cache is cleared before each load to make it read
        // the new text.
        content.Write("animators/broken.json", c.controller);
        Resources::ClearCache();
        try {
            Resources::Load<AnimatorController>("broken");
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "loaded: " << c.controller;
        } catch (const ContentError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(c.fragment), std::string::npos) << what;
            // The bad track target sits in the clip, not in the controller that uses it, so the
            // name of either file is accepted.
            EXPECT_TRUE(what.find("broken.json") != std::string::npos || what.find("badtarget.json") != std::string::npos)
                << what;
        }
    }
}
