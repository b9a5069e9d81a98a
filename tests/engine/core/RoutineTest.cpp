/*
 * Steps a component frame by frame and checks when its coroutines and delayed calls run. Stepper's
 * routines leave frame numbers, times or a call count behind, and the tests compare these after
 * advancing with Frames. The frame counts fit steps of 1/60 s, so a wait is bracketed by a count
 * just short of it and one just past it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {
class Stepper : public Component {
    REFLECT_TYPE(Stepper)
    std::vector<long> frames;  // frame number at each resume
    std::vector<float> times;
    int calls = 0;

    Routine WaitFrames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            frames.push_back(Time::frameCount);
        }
    }
    Routine WaitSeconds(float s) {
        co_await Wait(s);
        times.push_back(Time::time);
    }
    Routine Forever() {
        while (true) {
            co_await NextFrame();
            ++calls;
        }
    }
    Routine Nested() {
        co_await WaitSeconds(0.1f);
        // -1 marks that the outer routine went on after the inner one finished.
        frames.push_back(-1);
    }
    void Tick() { ++calls; }
};
}  // namespace

// Invoke finds a method by its registered name, so Tick must be listed here.
REFLECT(Stepper, Component) { t.Method("Tick", &Stepper::Tick); }

using RoutineTest = EngineFixture;

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    auto* s = Make("s")->AddComponent<Stepper>();
    Frames(1);
    long started = Time::frameCount;
    // Five frames for three waits: the first resume comes one frame after the start, and the two
    // spare frames would show a resume too many.
    s->StartCoroutine(s->WaitFrames(3));
    Frames(5);
    EXPECT_EQ(s->frames, (std::vector<long>{started + 1, started + 2, started + 3}));
}

TEST_F(RoutineTest, WaitUsesScaledTimeAndNestedRoutinesResumeTheirParent) {
    auto* s = Make("s")->AddComponent<Stepper>();
    s->StartCoroutine(s->WaitSeconds(0.5f));
    Frames(29);
    EXPECT_TRUE(s->times.empty());
    Frames(2);
    ASSERT_EQ(s->times.size(), 1u);
    EXPECT_GE(s->times[0], 0.5f);

    Time::timeScale = 2;  // twice as fast in frames
    s->StartCoroutine(s->Nested());
    // At double speed four frames make 4 * 2/60 = 0.133 s, past the 0.1 s wait; unscaled they
    // would make 0.067 s and the parent would not have resumed.
    Frames(4);
    EXPECT_EQ(s->frames, (std::vector<long>{-1}));
    Time::timeScale = 1;
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwnerAndWhenItsObjectIsDeactivated) {
    auto* a = Make("a")->AddComponent<Stepper>();
    a->StartCoroutine(a->Forever());
    Frames(3);
    EXPECT_EQ(a->calls, 3);
    a->gameObject().SetActive(false);
    Frames(3);
    a->gameObject().SetActive(true);
    Frames(3);
    // Still 3: deactivation ends the routine for good, and activating the object again does not
    // resume it.
    EXPECT_EQ(a->calls, 3);

    a->StartCoroutine(a->Forever());
    engine::Destroy(&a->gameObject());
    Frames(5);  // would touch freed memory under the sanitizers if the routine outlived its owner
    EXPECT_EQ(engine().FindObjectOfType<Stepper>(), nullptr);
}

TEST_F(RoutineTest, InvokeByNameRunsAfterItsDelayAndCanBeCancelled) {
    auto* s = Make("s")->AddComponent<Stepper>();
    s->Invoke("Tick", 0.25f);
    EXPECT_TRUE(s->IsInvoking("Tick"));
    Frames(14);
    EXPECT_EQ(s->calls, 0);
    Frames(2);
    EXPECT_EQ(s->calls, 1);
    EXPECT_FALSE(s->IsInvoking("Tick"));

    s->InvokeRepeating("Tick", 0.1f, 0.1f);
    Frames(31);  // 0.1, 0.2 ... 0.5 s
    // One call from the single Invoke above plus five repeats.
    EXPECT_EQ(s->calls, 6);
    s->CancelInvoke("Tick");
    Frames(30);
    EXPECT_EQ(s->calls, 6);

    s->Invoke("NoSuchMethod", 0);
    Frames(1);
    EXPECT_TRUE(Log::Contains("NoSuchMethod"));

    s->Invoke("Tick", 0.1f);
    engine::Destroy(&s->gameObject());
    Frames(20);  // the call dies with its owner
}
