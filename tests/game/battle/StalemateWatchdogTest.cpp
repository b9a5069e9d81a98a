/*
 * Checks that a fight in which nobody deals damage for a set time is declared a draw, once, and
 * that a reset clears this. The first test controls the clock and the damage itself: Play runs
 * frames and reports strikes at a chosen interval, and a subscriber counts the draws. The second
 * runs a scripted battle in the real scene and follows the draw through to the end screen and the
 * runner's summary.
 */
#include <gtest/gtest.h>

#include "app/BattleRunner.h"
#include "game/actor/DummyActorController.h"
#include "game/battle/BattleController.h"
#include "game/battle/DamageSource.h"
#include "game/battle/EndScreenController.h"
#include "game/battle/StalemateWatchdog.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GameFixture.h"

using namespace engine;

// A fight of two stand-in fighters in which the test decides when damage is dealt.
class StalemateWatchdogTest : public EngineFixture {
protected:
    // Shortens the span to 10 s and gives each team one fighter, so neither side is empty when the
    // fight starts.
    void SetUp() override {
        battle = Make("Battle")->AddComponent<BattleController>();
        watchdog = Make("Watchdog")->AddComponent<StalemateWatchdog>();
        watchdog->seconds = 10;
        watchdog->OnDraw.Subscribe([this] { ++draws; });
        for (Team team : {Team::BlueTeam, Team::RedTeam}) {
            auto* f = Make("Fighter")->AddComponent<DummyActorController>();
            f->SetTeam(team);
            battle->addMember(f);
        }
        Frames(1);
    }
    // Seconds of game time, with a strike every `strikeEvery` seconds (0: none).
    void Play(float seconds, float strikeEvery = 0) {
        // The strike timer starts at zero, so the first strike comes a full interval into the
        // call, not at its start. With an interval of 8 s the gaps stay below the 10 s span.
        for (float t = 0, sinceStrike = 0; t < seconds; t += kFrame, sinceStrike += kFrame) {
            if (strikeEvery > 0 && sinceStrike >= strikeEvery) {
                DamageSource::Report(nullptr, 5);
                sinceStrike = 0;
            }
            Frames(1);
        }
    }
    BattleController* battle = nullptr;
    StalemateWatchdog* watchdog = nullptr;
    int draws = 0;
};

TEST_F(StalemateWatchdogTest, OnlyAFightWithoutDamageForTheWholeSpanIsADraw) {
    // Three times the span passes without a draw, because the fight hasn't started.
    Play(30);
    EXPECT_EQ(draws, 0) << "before Fight nobody is expected to strike";
    battle->StartFight();
    Play(40, 8);
    EXPECT_EQ(draws, 0) << "a strike every 8 s keeps the battle going";
    Play(9.5f);
    EXPECT_EQ(draws, 0);
    Play(1);
    EXPECT_EQ(draws, 1) << "10 s without damage";
    Play(30);
    EXPECT_EQ(draws, 1) << "declared once";
    battle->ButtonReset();
    Frames(1);
    EXPECT_FALSE(watchdog->declared()) << "a reset starts the watch again";
}

// The real battle screen: two fighters too far apart to meet in time; the summary and the end screen say draw.
class StalemateBattleTest : public GameFixture {};

TEST_F(StalemateBattleTest, TheEndScreenShowsDrawAndTheSummarySaysSo) {
    BattleRunner::Script script;
    script.seconds = 30;
    script.fightAt = 2;
    script.place = {{"Ragdoll", -30, 0}, {"Ragdoll", 30, 0}};
    scenes.LoadScene(1);
    // Set on the scene's own watchdog before the runner starts. With the fight at 2 s and a span
    // of 3 s the draw is due at about 5 s, hence the bound of 6, well before the script's 30 s run
    // out.
    engine().FindObjectOfType<StalemateWatchdog>()->seconds = 3;
    BattleRunner runner(script);
    ASSERT_EQ(runner.PlaceAll(), "");
    while (runner.AfterFrame()) Frames(1);
    nlohmann::json summary = runner.Summary();
    EXPECT_EQ(summary["draw"], true) << summary.dump();
    EXPECT_EQ(summary["winner"], nullptr);
    EXPECT_EQ(summary["end_screen"], "Draw");
    EXPECT_LT(summary["ended_at"].get<double>(), 6);
}
