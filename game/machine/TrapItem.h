#pragma once
#include "engine/audio/AudioClip.h"
#include "game/machine/Hazard.h"

// A spring trap: snaps shut on the first body part that touches it, hurts that part once and hangs on it
// for 3 s before it disappears.
class TrapItem : public Hazard {
    REFLECT_TYPE(TrapItem)
    engine::AssetRef<engine::AudioClip> trapActive;

    void TakeDamage(const engine::Collision2D& collision) override;

    static constexpr float kHangSeconds = 3;

protected:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};
