/*
 * Checks tweens and sequences by running a known number of frames and reading the target's scale.
 * A frame is 1/60 s, so frame counts translate directly into progress: 15 frames are a quarter
 * second. New objects start at scale 1, which the expected values build on. Besides timing, the
 * tests cover how a tween ends: by completing, by being killed or by losing its target, and
 * whether the tween system then stops counting it.
 */
#include "engine/ui/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/engine/ui/UIFixture.h"

namespace {
using engine::Ease;
using engine::Sequence;
using engine::Vec3;

class TweenTest : public UIFixture {
protected:
    // Initialised after the base fixture is built, so Make already has an engine to work with.
    engine::Transform& target = Make("Target")->transform();
};

// z is left out because each tween here keeps it at 1. The tolerance absorbs float rounding.
void ExpectScale(const engine::Transform& t, float s) {
    EXPECT_NEAR(t.localScale().x, s, 1e-4f);
    EXPECT_NEAR(t.localScale().y, s, 1e-4f);
}

TEST_F(TweenTest, ScaleToReachesItsTargetAndCompletesOnce) {
    int completed = 0;
    auto tween = engine::ScaleTo(target, {2, 2, 1}, 0.5f, Ease::Linear);
    tween->OnComplete([&] { ++completed; });
    Frames(15);  // a quarter second: half way
    ExpectScale(target, 1.5f);
    EXPECT_TRUE(tween->isActive());
    // This makes 45 frames, 0.75 s for a tween of 0.5 s, so a second completion would have time to
    // show up in the count.
    Frames(30);
    ExpectScale(target, 2);
    EXPECT_TRUE(tween->isComplete());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.runningCount(), 0);
}

TEST_F(TweenTest, EasesStartAtZeroAndEndAtOne) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                   Ease::InOutCubic, Ease::InBack, Ease::OutBack, Ease::OutBounce}) {
        SCOPED_TRACE(static_cast<int>(e));
        // The ends are the same for each ease; only the path between them differs, and it may
        // leave the range 0 to 1.
        EXPECT_NEAR(engine::EaseValue(e, 0), 0, 1e-5f);
        EXPECT_NEAR(engine::EaseValue(e, 1), 1, 1e-5f);
    }
    EXPECT_GT(engine::EaseValue(Ease::OutBack, 0.7f), 1);  // overshoots on the way
}

TEST_F(TweenTest, ScaledTimeFollowsTimeScaleUnscaledDoesNot) {
    engine::Transform& other = Make("Other")->transform();
    engine::ScaleTo(target, {2, 2, 1}, 1, Ease::Linear);
    engine::ScaleTo(other, {2, 2, 1}, 1, Ease::Linear)->SetUnscaledTime();
    engine::Time::timeScale = 2;
    Frames(15);  // a quarter second of real time
    // The scaled tween has seen 0.25 * 2 = 0.5 s and the unscaled one 0.25 s. At time scale 0 the
    // first stands still while the second catches up to 1.5.
    ExpectScale(target, 1.5f);
    ExpectScale(other, 1.25f);
    engine::Time::timeScale = 0;
    Frames(15);
    ExpectScale(target, 1.5f);
    ExpectScale(other, 1.5f);
}

TEST_F(TweenTest, SequenceRunsItsStepsInOrder) {
    std::vector<std::string> log;
    auto seq = Sequence::Create();
    // Both scale tweens are created now, while the scale is 1, so the second has to take its start
    // value when its step begins, not at creation.
    seq->AppendCallback([&] { log.push_back("start"); })
        .Append(engine::ScaleTo(target, {2, 2, 1}, 0.2f, Ease::Linear))
        .AppendCallback([&] { log.push_back("big"); })
        .AppendInterval(0.1f)
        .Append(engine::ScaleTo(target, {1, 1, 1}, 0.2f, Ease::Linear))  // starts from 2, not from 1
        .AppendCallback([&] { log.push_back("done"); });
    seq->OnComplete([&] { log.push_back("complete"); });
    // 0.2 + 0.1 + 0.2: callbacks take no time.
    EXPECT_FLOAT_EQ(seq->duration(), 0.5f);

    Frames(6);  // 0.1 s
    ExpectScale(target, 1.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    Frames(9);  // 0.25 s: in the pause
    ExpectScale(target, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "big"}));
    Frames(6);  // 0.35 s: a quarter of the way back
    ExpectScale(target, 1.75f);
    // 33 frames are 0.55 s, just past the end. The last step's callback must run before the
    // sequence's own completion.
    Frames(12);
    ExpectScale(target, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "big", "done", "complete"}));
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
    int starts = 0;
    auto seq = Sequence::Create();
    seq->AppendCallback([&] { ++starts; }).Append(engine::ScaleTo(target, {2, 2, 1}, 0.25f, Ease::Linear));
    // The count is the total number of plays, not repeats after the first: three plays of 0.25 s
    // end at 0.75 s.
    seq->SetLoops(3);
    Frames(20);  // 0.333 s: a third of the way into the second play, which began from 1 again
    EXPECT_EQ(starts, 2);
    ExpectScale(target, 1.333333f);
    Frames(40);
    EXPECT_EQ(starts, 3);
    EXPECT_TRUE(seq->isComplete());
    ExpectScale(target, 2);

    engine::Transform& pulse = Make("Pulse")->transform();
    auto yoyo = engine::ScaleTo(pulse, {1.5f, 1.5f, 1}, 0.5f, Ease::Linear);
    // -1 loops without end, so this tween never completes and has to be killed below. One leg
    // lasts 0.5 s: at 0.75 s it is half way from 1.5 back to 1.
    yoyo->SetLoops(-1, engine::LoopType::Yoyo);
    Frames(45);  // 0.75 s: half way back down
    ExpectScale(pulse, 1.25f);
    Frames(15);
    ExpectScale(pulse, 1);
    EXPECT_TRUE(yoyo->isActive());
    yoyo->Kill();
    EXPECT_EQ(tweens.runningCount(), 0);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenQuietly) {
    int completed = 0, called = 0;
    engine::GameObject* button = Make("Button");
    auto tween = engine::ScaleTo(button->transform(), {2, 2, 1}, 1);
    tween->OnComplete([&] { ++completed; });
    auto seq = Sequence::Create();
    seq->Append(engine::ScaleTo(button->transform(), {3, 3, 1}, 0.5f)).AppendCallback([&] { ++called; });
    seq->SetLoops(-1);
    engine::GameObject* owner = Make("Owner");
    auto linked = Sequence::Create();
    // This sequence has no target of its own, so only the link ties its life to the owner.
    linked->AppendInterval(0.2f).AppendCallback([&] { ++called; }).SetLink(*owner);
    // Only 0.05 s pass, so all three are still running and no callback is due when their objects
    // go.
    Frames(3);
    engine::Destroy(button);
    engine::Destroy(owner);
    // Cleared here so that the check below sees just the lines logged after the destruction.
    engine::Log::Clear();
    // Two seconds are longer than any of the durations, so a surviving tween would have completed
    // or called back by now.
    Frames(120);
    EXPECT_FALSE(tween->isActive());
    EXPECT_FALSE(tween->isComplete());
    EXPECT_FALSE(seq->isActive());
    EXPECT_FALSE(linked->isActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(engine::Log::Lines().empty());
    EXPECT_EQ(tweens.runningCount(), 0);
}

TEST_F(TweenTest, KillingTheTweensOfATarget) {
    auto a = engine::ScaleTo(target, {2, 2, 1}, 1);
    engine::Transform& other = Make("Other")->transform();
    auto b = engine::ScaleTo(other, {2, 2, 1}, 1);
    Frames(1);
    // With true, the kill jumps to the end value and counts as completion. It must leave tweens of
    // other targets running.
    tweens.Kill(target, true);
    ExpectScale(target, 2);
    EXPECT_TRUE(a->isComplete());
    EXPECT_TRUE(b->isActive());

    auto started = engine::ScaleTo(target, {1, 1, 1}, 1);
    // This frame sets the tween apart from the new ones that other tests append: it is now running
    // by itself.
    Frames(1);
    auto seq = Sequence::Create();
    seq->Append(started);  // refused: it already runs on its own
    EXPECT_TRUE(engine::Log::Contains("cannot be appended"));
    EXPECT_FLOAT_EQ(seq->duration(), 0);
}

}  // namespace
