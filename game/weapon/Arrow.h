#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/weapon/IWeaponeObject.h"
#include "game/weapon/RangedObject.h"

// Flies nose first, hangs in the body part (or shield) it strikes and moves with it; anything else makes it
// vanish.
class Arrow : public RangedObject, public IWeaponeObject {
    REFLECT_TYPE(Arrow)
    engine::Ref<engine::AudioSource> soundSource;
    engine::AssetRef<engine::AudioClip> hitClip;
    float force = 200;
    // Turns along its velocity while it flies.
    bool faceFlight = true;

    virtual void OnCollision(const engine::Collision2D& collision);
    virtual void TakeDamage(const engine::Collision2D& collision);

protected:
    void FixedUpdate() override;
    void OnContact(const engine::Collision2D& collision) override;
};
