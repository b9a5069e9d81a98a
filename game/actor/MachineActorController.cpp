/*
 * Supplies the common parts of a machine: team setup, hurt and destroyed effects, and projectile
 * launching. A default shot passes from Shoot through LaunchAtFixedAngle and LaunchFromMuzzle to
 * Launch, which creates the projectile and marks its side and shooter; velocity and lifetime are
 * added on the way back. Each launch step returns null on failure, and callers must check for it.
 * Destruction runs once per machine, guarded by a flag.
 */
#include "game/actor/MachineActorController.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/BattleController.h"
#include "game/battle/ShotReport.h"
#include "game/weapon/Projectile.h"

REFLECT(MachineActorController, ActorController) {
    t.Field("OnDestroyObjects", &MachineActorController::OnDestroyObjects)
        .Field("OnHurtObjects", &MachineActorController::OnHurtObjects)
        .Field("HurtEffect", &MachineActorController::HurtEffect)
        .Field("destroyedEffect", &MachineActorController::destroyedEffect)
        .Field("Force", &MachineActorController::Force)
        .Field("shootPoint", &MachineActorController::shootPoint)
        .Field("spearObject", &MachineActorController::spearObject)
        .Field("delayTime", &MachineActorController::delayTime);
    t.Method("ActivateHurt", &MachineActorController::ActivateHurt)
        .Method("Destroy", &MachineActorController::Destroy)
        .Method("Shoot", &MachineActorController::Shoot);
}

// A machine without a start step of its own takes the body layer of the side it stands on; the spawner
// sets its team.
void MachineActorController::Start() {
    SetTeam(&transform(), transform().position().x > 0 ? Team::RedTeam : Team::BlueTeam);
}

BattleController* MachineActorController::Battle() {
    // The result is cached, but a failed lookup is not, so a call made before the battle exists is
    // simply repeated next time.
    if (!battle_) battle_ = engine::FindObjectOfType<BattleController>();
    return battle_.get();
}

void MachineActorController::ActivateHurt() {
    OnHurtObjects.Invoke();
    if (HurtEffect) HurtEffect->SetActive(true);
}

void MachineActorController::Destroy() {
    if (destroyed_) return;
    // Set before the event is invoked, so a listener that calls Destroy again returns at once and
    // the effects do not run twice.
    destroyed_ = true;
    OnDestroyObjects.Invoke();
    if (destroyedEffect) destroyedEffect->SetActive(true);
    engine::Destroy(&gameObject(), kWreckDelay);
    // The engine:: qualifier is required: a plain Destroy would name this class's own method,
    // which takes no arguments.
    engine::Destroy(this);
}

void MachineActorController::Shoot() { LaunchAtFixedAngle(kDefaultShotLifetime); }

float MachineActorController::GetObjectRotation(engine::Vec2 direction) {
    // Degrees counter-clockwise from the positive x axis, from -180 to 180: (1, 1) gives 45 and
    // (-1, 1) gives 135.
    return std::atan2(direction.y, direction.x) * engine::kRad2Deg;
}

ActorController* MachineActorController::GetTargetTransform() { return NearestEnemy(transform().position()); }

engine::GameObject* MachineActorController::Launch(engine::Vec3 position, float rotation) {
    const engine::Template* projectile = spearObject.get();
    if (!projectile) {
        engine::Log::Warning(gameObject().name + ": no projectile to fire");
        return nullptr;
    }
    // Depth is forced to 0, whatever z the muzzle has.
    engine::GameObject* go = engine::Instantiate(projectile, {position.x, position.y, 0}, rotation);
    if (!go) return nullptr;
    // Any team other than BlueTeam gets the red weapon layer, so currentTeam must be set before
    // the machine fires.
    go->SetLayer(currentTeam == Team::BlueTeam ? TeamLayers::BlueWeapon : TeamLayers::RedWeapon);
    // What it hurts is credited to this machine.
    if (auto* shot = go->GetComponent<Projectile>()) shot->shooter = this;
    ShotReport::Shot(this);
    return go;
}

engine::GameObject* MachineActorController::LaunchFromMuzzle(float rotation) {
    if (!shootPoint) {
        engine::Log::Warning(gameObject().name + ": no muzzle to fire from");
        return nullptr;
    }
    return Launch(shootPoint->position(), rotation);
}

engine::GameObject* MachineActorController::LaunchAtFixedAngle(float lifetime) {
    // The rotation alone decides the direction, as the velocity follows the projectile's right
    // axis. At speed 10 a blue shot starts at about (7.07, 7.07) and a red one at about (-7.07,
    // 7.07).
    engine::GameObject* go = LaunchFromMuzzle(currentTeam == Team::RedTeam ? 135.0f : 45.0f);
    if (!go) return nullptr;
    float speed = static_cast<float>(engine::Random::RangeInclusive(7, 14));
    SetVelocity(go, RightOf(go) * speed);
    // The projectile is removed after its lifetime even if it hits nothing.
    engine::Destroy(go, lifetime);
    return go;
}

void MachineActorController::SetVelocity(engine::GameObject* projectile, engine::Vec2 velocity) {
    if (!projectile) return;
    // A projectile without a rigidbody on its root gets no velocity and is otherwise left as it
    // is.
    if (auto* rb = projectile->GetComponent<engine::Rigidbody2D>()) rb->SetVelocity(velocity);
}

engine::Vec2 MachineActorController::RightOf(const engine::GameObject* projectile) {
    // Null gives the world's right axis, so the result always has a direction.
    return projectile ? projectile->transform().right() : engine::Vec2{1, 0};
}
