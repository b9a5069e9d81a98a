#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FrameClock.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;

// The frames due after each real frame time (in game frames).
std::vector<int> DueAfter(FrameClock& clock, const std::vector<double>& realFrames) {
    std::vector<int> due;
    for (double f : realFrames) due.push_back(clock.Due(f * kFrame));
    return due;
}
}  // namespace

// Real frame times in, whole game frames out: never a longer frame, only more or fewer of them.
TEST(FrameClock, MakesUpLateFramesWaitsOutEarlyOnesAndGivesUpALongStall) {
    struct Case {
        std::string name;
        std::vector<double> real;  // frame times, in game frames
        std::vector<int> due;
    };
    const std::vector<Case> cases = {
        {"steady with jitter", {1, 0.9, 1.1, 0.8, 1.2, 1}, {1, 1, 1, 1, 1, 1}},
        {"one dropped frame is made up", {1, 2, 1}, {1, 2, 1}},
        {"a late frame carries its remainder", {1.6, 1.6, 0.8}, {1, 2, 1}},
        {"too early waits", {0.5, 0.5, 0.5}, {0, 1, 0}},
        {"a stall plays a few frames and gives up the rest", {30, 1, 1}, {4, 1, 1}},
        {"time never runs backwards", {-5, 1}, {0, 1}},
    };
    for (const Case& c : cases) {
        FrameClock clock(kFrame);
        EXPECT_EQ(DueAfter(clock, c.real), c.due) << c.name;
    }
}

// A fast display runs the game at its own rate, no faster: 144 display frames a second play 60 game frames,
// at most one per display frame.
TEST(FrameClock, AFastDisplayPlaysTheGamesRate) {
    FrameClock clock(kFrame);
    int total = 0;
    for (int i = 0; i < 144; ++i) {
        int due = clock.Due(1.0 / 144.0);
        EXPECT_LE(due, 1);
        total += due;
    }
    EXPECT_NEAR(total, 60, 1);
    EXPECT_EQ(clock.madeUp(), 0);
}

TEST(FrameClock, CountsFramesMadeUpAndGivenUp) {
    FrameClock clock(kFrame, 4);
    clock.Due(3 * kFrame);   // two made up
    clock.Due(10 * kFrame);  // three made up, six given up
    EXPECT_EQ(clock.madeUp(), 5);
    EXPECT_EQ(clock.givenUp(), 6);
    EXPECT_NEAR(clock.UntilNext(), 0.75 * kFrame, 1e-9) << "after giving up, the next frame is a frame away";
}
