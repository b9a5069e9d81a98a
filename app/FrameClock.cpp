#include "app/FrameClock.h"

#include <algorithm>
#include <cmath>

int FrameClock::Due(double realSeconds) {
    owed_ += std::max(0.0, realSeconds);
    int due = static_cast<int>(std::floor(owed_ / frame_ + kEarly));
    if (due > maxCatchUp_) {
        // The backlog past a few frames is dropped: the window stays responsive on a slow machine.
        givenUp_ += due - maxCatchUp_;
        owed_ = 0;
        due = maxCatchUp_;
    } else {
        owed_ -= due * frame_;
    }
    madeUp_ += std::max(0, due - 1);
    return due;
}

double FrameClock::UntilNext() const { return std::max(0.0, (1 - kEarly) * frame_ - owed_); }
