#pragma once

// Turns the window's real frame times into whole game frames of one fixed length, so a battle in the
// window plays frame for frame as a headless run does whatever the display does: a late or dropped
// frame is made up by running the frames it missed (undrawn), never by one longer frame, and a short
// frame waits for the next one due. Only when the display falls behind by more than a few frames is the
// rest of the backlog given up: the game then runs slower than real time, still on the same frames.
class FrameClock {
public:
    explicit FrameClock(double frameSeconds, int maxCatchUp = 4) : frame_(frameSeconds), maxCatchUp_(maxCatchUp) {}

    // Adds the real time since the last call; returns how many game frames are due now (0..maxCatchUp).
    int Due(double realSeconds);
    // Real seconds until the next game frame is due (0 when one is due now).
    double UntilNext() const;

    // Frames played beyond one per call (made up after a late frame), and frames of real time given up.
    long madeUp() const { return madeUp_; }
    long givenUp() const { return givenUp_; }

    // A frame this much early still counts, so a display running at the game's rate never skips one.
    static constexpr double kEarly = 0.25;

private:
    double frame_;
    int maxCatchUp_;
    double owed_ = 0;  // real time not yet played, in seconds; slightly negative after an early frame
    long madeUp_ = 0, givenUp_ = 0;
};
