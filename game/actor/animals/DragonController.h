#pragma once
#include "engine/render/ParticleSystem.h"
#include "game/actor/animals/PetController.h"

// A pet whose attack is a breath of fire: the flame lasts `fireTime` seconds and burns every enemy part in
// the bite area once per 0.9 s of breathing.
class DragonController : public PetController {
    REFLECT_TYPE(DragonController)
    float fireTime = 2;
    engine::Ref<engine::ParticleSystem> fireEffect;

    void Attack() override;
    void Dead() override;
    void UpdateController() override;
    void BBit();

    bool firing() const { return isFiring; }
    static constexpr float kBurnInterval = 0.9f;

private:
    bool isFiring = false;
    float delta = 0;     // time left of the current breath
    float bitDelta = 0;  // breathing time since the last burn
};
