/*
 * Tests the steps that turn many battle runs into a win rate: parsing one run's output into an
 * Outcome, counting outcomes into a Tally, and putting a Wilson interval around the rate. These
 * are called directly with fixed input; the last test goes through Run with a child program that
 * fails.
 */
#include <gtest/gtest.h>

#include "app/WinRateRuns.h"

TEST(WinRateRunsTest, WilsonIntervalMatchesKnownValues) {
    // With no wins the upper bound is z²/(n + z²): for z = 1.96 and n = 10 that is 3.8416 /
    // 13.8416 = 0.2775. Ten wins of ten mirror it at 0.7225.
    struct Case {
        int wins, n;
        double lo, hi;
    } cases[] = {{0, 10, 0.0, 0.2775}, {5, 10, 0.2366, 0.7634}, {10, 10, 0.7225, 1.0}, {81, 100, 0.7222, 0.8749},
                 {1, 1, 0.2065, 1.0}};
    for (const Case& c : cases) {
        auto [lo, hi] = WinRateRuns::Wilson(c.wins, c.n);
        EXPECT_NEAR(lo, c.lo, 5e-5) << c.wins << "/" << c.n;
        EXPECT_NEAR(hi, c.hi, 5e-5) << c.wins << "/" << c.n;
    }
}

// The tally line keeps its fields in a fixed order; a run without a winner (stalemate or time limit) is a draw.
TEST(WinRateRunsTest, TallyCountsEverySideAndPrintsInItsOrder) {
    std::vector<WinRateRuns::Outcome> outcomes = {
        {1, "BlueTeam", false, 10, 12}, {2, "RedTeam", false, 20, 22}, {3, "", true, 60, 62},
        {4, "", false, 30, 31}, {5, "BlueTeam", false, 5, 7}};
    WinRateRuns::Tally t = WinRateRuns::Count(outcomes);
    EXPECT_EQ(t.blueWins, 2);
    EXPECT_EQ(t.redWins, 1);
    EXPECT_EQ(t.draws, 2);
    // Draws count too, and the duration is averaged, not the end time: (10 + 20 + 60 + 30 + 5) / 5
    // = 25.
    EXPECT_DOUBLE_EQ(t.meanDuration, 25);
    // The interval is for 2 wins in all 5 runs, draws included, rounded to four decimals.
    // Comparing the dumped text also pins the key order, which is not alphabetical.
    EXPECT_EQ(WinRateRuns::ToJson(t).dump(),
              R"({"runs":5,"blue_wins":2,"red_wins":1,"draws":2,"mean_duration":25.0,"blue_win_rate_95":[0.1176,0.7693]})");
}

TEST(WinRateRunsTest, ReadsTheSummaryLineOfARun) {
    WinRateRuns::Outcome o;
    EXPECT_EQ(WinRateRuns::ReadOutcome("scene 1 loaded in 0.1 s\n"
                                       R"({"winner":"RedTeam","draw":false,"ended_at":14.5,"report":{"duration":12.5}})"
                                       "\nscreenshot saved to a.png\n",
                                       o),
              "");
    EXPECT_EQ(o.winner, "RedTeam");
    EXPECT_DOUBLE_EQ(o.duration, 12.5);
    EXPECT_DOUBLE_EQ(o.endedAt, 14.5);
    // The same o is filled again, so the draw and duration read here must replace those of the
    // first call.
    EXPECT_EQ(WinRateRuns::ReadOutcome(R"({"winner":null,"draw":true,"ended_at":61})", o), "");
    EXPECT_TRUE(o.draw);
    EXPECT_DOUBLE_EQ(o.duration, 61) << "without a report the run's own end counts";
    // Three kinds of unusable output give an error text: no JSON line, a summary lacking fields,
    // and malformed JSON.
    EXPECT_NE(WinRateRuns::ReadOutcome("ran 60 frames\n", o), "");
    EXPECT_NE(WinRateRuns::ReadOutcome(R"({"winner":"BlueTeam"})", o), "");
    EXPECT_NE(WinRateRuns::ReadOutcome("{not json", o), "");
}

// A child that prints no summary fails the whole count with a message, instead of a tally that leaves it out.
TEST(WinRateRunsTest, ARunWithoutASummaryFailsTheCount) {
    // /bin/false ignores its arguments, prints nothing and exits with 1, which gives a failing
    // child without a real battle.
    WinRateRuns runs("/bin/false", "battle.json", {});
    testing::internal::CaptureStderr();
    int rc = runs.Run(1, 3, 1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(rc, 1);
    EXPECT_NE(err.find("seed 1"), std::string::npos) << err;
    EXPECT_NE(err.find("exit code 1"), std::string::npos) << err;
}
