/*
 * Checks two parts of FrameProfile. Quantile is called alone on small lists with known ranks, then
 * three invented frames go through Add into a profile without a given window and one with a window
 * of two, and their summaries are compared.
 */
#include <gtest/gtest.h>

#include "app/FrameProfile.h"

TEST(FrameProfileTest, QuantilesTakeTheNearestRank) {
    struct Case {
        std::vector<double> values;
        double q, expected;
    } cases[] = {
        {{}, 0.5, 0},
        {{4}, 0.99, 4},
        {{3, 1, 2}, 0.5, 2},
        {{1, 2, 3, 4}, 0.5, 2},
        {{5, 1, 4, 2, 3}, 1.0, 5},
        {{5, 1, 4, 2, 3}, 0.0, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(FrameProfile::Quantile(c.values, c.q), c.expected);
    std::vector<double> hundred;
    // Filled from 100 down to 1, so the answer also depends on ordering by value. Rank 0.99 * 100
    // = 99 gives 99, one below the maximum.
    for (int i = 100; i >= 1; --i) hundred.push_back(i);
    EXPECT_EQ(FrameProfile::Quantile(hundred, 0.99), 99);
}

// Logic is what the frame spent outside the physics step and the drawing; a window keeps the latest frames.
TEST(FrameProfileTest, SummaryHoldsEveryFigure) {
    FrameProfile all, live(2);
    for (double ms : {2.0, 4.0, 30.0}) {
        engine::FrameTimes t{ms, ms / 2, 0.5};
        all.Add(t);
        live.Add(t);
    }
    nlohmann::json s = all.Summary(12, 34);
    EXPECT_EQ(s["frames"], 3);
    EXPECT_EQ(s["frame_ms"]["median"], 4.0);
    EXPECT_EQ(s["frame_ms"]["p99"], 30.0);
    EXPECT_EQ(s["frame_ms"]["max"], 30.0);
    EXPECT_EQ(s["physics_ms"]["median"], 2.0);
    // Logic times are 2 - 1 - 0.5 = 0.5, 4 - 2 - 0.5 = 1.5 and 30 - 15 - 0.5 = 14.5, so the median
    // is 1.5.
    EXPECT_EQ(s["logic_ms"]["median"], 1.5);
    EXPECT_EQ(s["draw_ms"]["median"], 0.5);
    EXPECT_EQ(s["bodies"], 12);
    EXPECT_EQ(s["objects"], 34);
    EXPECT_GT(s["rss_mb"].get<double>(), 1.0);
    EXPECT_EQ(live.frames(), 2u);
    // The window has dropped 2.0 and holds {4, 30}; the nearest rank for the median of two is the
    // first, 4.
    EXPECT_EQ(live.Summary(0, 0)["frame_ms"]["median"], 4.0);
}
