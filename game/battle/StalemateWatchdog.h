#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/Reflection.h"

// Ends a sandbox battle in which both teams live but nobody has dealt damage for `seconds` of game time:
// a draw, shown on the end screen, so that no battle runs for ever.
class StalemateWatchdog : public engine::Component {
    REFLECT_TYPE(StalemateWatchdog)
    float seconds = 60;
    engine::Event<> OnDraw;

    bool declared() const { return declared_; }
    // A battle starts again from its beginning: the quiet time counts from now.
    void Restart();

protected:
    void Update() override;

private:
    void Declare();
    float quiet_ = 0;
    long seenReports_ = -1;
    bool declared_ = false;
};
