#include "game/actor/animals/DragonController.h"

#include "engine/core/Time.h"
#include "game/battle/DamageSource.h"
#include "game/body/BodyPath.h"

REFLECT(DragonController, PetController) {
    t.Field("fireTime", &DragonController::fireTime).Field("fireEffect", &DragonController::fireEffect);
    t.Method("BBit", &DragonController::BBit);
}

// A breath started during another restarts the countdown.
void DragonController::Attack() {
    SetAnimTrigger("attack");
    if (fireEffect) fireEffect->Play();
    if (soundController) soundController->PlatAttack();
    isFiring = true;
    delta = fireTime;
}

// The burn timer restarts after every burn, so the damage follows the breath's length, not the frame rate.
void DragonController::UpdateController() {
    if (!alive) return;
    if (isFiring) {
        bitDelta += engine::Time::deltaTime;
        if (bitDelta > kBurnInterval) {
            BBit();
            bitDelta = 0;
        }
        delta -= engine::Time::deltaTime;
        if (delta < 0) {
            isFiring = false;
            if (fireEffect) fireEffect->Stop();
        }
    }
    UpdateStates();
}

void DragonController::BBit() {
    std::vector<BodyPath*> parts = EnemyPartsInHitBox();
    DamageSource::Scope scope(this);
    for (BodyPath* part : parts) part->TakeDamage(damage);
}

void DragonController::Dead() {
    bool wasAlive = alive;
    PetController::Dead();
    if (wasAlive && fireEffect) fireEffect->Stop();
}
