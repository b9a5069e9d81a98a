#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Reflection.h"
#include "game/replay/Replay.h"

// Records every sandbox fight so that the end screen can save it as a replay, and plays a replay back: its
// armies laid out with its seed, and the player's taps and time controls of the fight done again at the
// steps they were made at, in the same place of the frame (taps in the touch manager's turn, the clock at
// the frame's end). Steps are game frames counted from the frame the battle was laid out, never wall time.
class ReplayTrack : public engine::Component {
    REFLECT_TYPE(ReplayTrack)
public:
    bool recordFights = true;  // off: fights are played as ever and nothing is kept of them

    static ReplayTrack* Find();
    // While a replay plays the player's own taps, keys and time controls leave the battle alone.
    static bool Playing();
    // A tap on the field is about to place `item` at `world`.
    static void NotePlace(const WeaponData* item, engine::Vec2 world);
    // The placement history takes a record's object away (an undo or a removal) or puts it back.
    static void NoteEdit(bool putBack, size_t record);
    // The touch manager's turn in the frame: the replay's taps due at this step.
    static void PlayTaps();
    // The placement editor's turn: the replay's undos, redos and removals due at this step.
    static void PlayEdits();

    // Lays out the replay's armies and starts its battle at the end of the next frame; again from the start
    // when it already plays.
    void Play(const Replay& replay);
    // Back to the player's own field: the replay's battle is cleared and the clock given back.
    void Stop();
    const Replay* playing() const { return playing_ ? &*playing_ : nullptr; }
    // Steps since the current battle was laid out; -1 before one was.
    long step() const;
    // The last fight, ready to save; what keeps it from being a replay, or empty.
    std::string Recorded(Replay& out) const;
    // Saves the last fight as replays/NAME.json in the data folder; the message for the banner.
    std::string Save();
    // The replays folder beside the settings store.
    static std::string Folder();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Hook();
    void Started(uint64_t seed);
    void Ended();
    void NoteClock();
    void PlayClock();
    static std::string FreeName();

    Replay recording_;
    bool recorded_ = false;  // a fight was laid out since the last reset
    bool live_ = false;      // and is still being recorded (it has not ended)
    bool edited_ = false;
    std::optional<Replay> playing_;
    size_t nextTap_ = 0, nextClock_ = 0, nextEdit_ = 0;
    size_t recordsAtStart_ = 0;  // the history's records when the fight started; later ones are its placements
    long beginFrame_ = -1;
    float lastScale_ = 1;
    bool lastPaused_ = false;
    bool hooked_ = false;
    static inline engine::Ref<ReplayTrack> instance_;
};
