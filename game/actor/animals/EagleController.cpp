/*
 * Moves a pet through the air by setting its body's velocity, with two states of its own that
 * reach PetController's loop through NewState. PetController::UpdateStates chooses between them by
 * distance: EagleMoving closes in, EagleAttack hovers, dives and climbs back. The Attack hook is
 * empty for this pet, so its damage comes from the end of a dive and from collisions.
 */
#include "game/actor/animals/EagleController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/actor/animals/PetBodyPath.h"
#include "game/battle/DamageSource.h"
#include "game/body/BodyPath.h"

REFLECT(EagleController, PetController) {}

using Kind = PetState::Kind;

std::unique_ptr<PetState> EagleController::NewState(Kind kind) const {
    switch (kind) {
        case Kind::Moving: return std::make_unique<EagleMoving>();
        case Kind::Attack: return std::make_unique<EagleAttack>();
        // Waiting and Idle are the plain pet's states.
        default: return PetController::NewState(kind);
    }
}

void EagleController::StartFight() { ChangeState(NewState(Kind::Moving)); }

void EagleController::FlyTowards(engine::Vec3 point, float factor) {
    if (!rb) return;
    engine::Vec2 to = (point - transform().position()).xy();
    float length = to.Length();
    // A target closer than this gives a zero direction instead of a division by almost nothing.
    // The speed does not depend on the distance: moveSpeed 5 and factor 4 give 5 * 4 / 60, about
    // 0.33 units per second.
    engine::Vec2 unit = length > 1e-5f ? to * (1.0f / length) : engine::Vec2{};
    rb->SetVelocity(unit * RunSpeed(factor));
}

void EagleController::Hold() {
    if (rb) rb->SetVelocity({0, 0});
}

void EagleController::EagleMoving::UpdateState(PetController* controller) {
    auto* eagle = static_cast<EagleController*>(controller);
    ActorController* target = eagle->GetTargetTransform();
    if (target && eagle->DistanceFromEnemy() > eagle->attackRange)
        eagle->FlyTowards(target->BodyPosition(), 1);
    else
        eagle->Hold();
}

void EagleController::EagleAttack::EnterState(PetController* controller) {
    if (ActorController* target = controller->GetTargetTransform()) TargetAttack = &target->BodyOrRoot();
    // Until the first dive the eagle hovers where it entered the state.
    attackHoldPoint = controller->transform().position();
}

// Hovers for `attackDuration`, dives until within 1 of the target, then climbs back to the point chosen when
// the dive began. A dive whose target is gone ends without damage; the next dive takes the nearest enemy.
void EagleController::EagleAttack::UpdateState(PetController* controller) {
    auto* eagle = static_cast<EagleController*>(controller);
    // The climb back counts towards the wait for the next dive; the dive itself does not.
    if (!moveToTarget) delta += engine::Time::deltaTime;
    engine::Vec3 at = eagle->transform().position();
    if (delta > eagle->attackDuration && !moveToTarget) {
        delta = 0;
        if (!TargetAttack)
            if (ActorController* target = eagle->GetTargetTransform()) TargetAttack = &target->BodyOrRoot();
        if (eagle->soundController) eagle->soundController->PlatAttack();
        moveToTarget = true;
        float dx = engine::Random::Value(-kHoldSpread, kHoldSpread);
        // From height 8 the return point lies between 8 and 13, from height 12 between 7 and 12,
        // so repeated dives do not carry the eagle ever higher.
        float dy = at.y < kHighAbove ? engine::Random::Value(0, kHoldSpread) : engine::Random::Value(-kHoldSpread, 0);
        attackHoldPoint = at + engine::Vec3{dx, dy, 0};
    }
    // The saved transform only decides whether the dive may go on. The point flown to is the body
    // of the nearest enemy, looked up again each frame.
    if (moveToTarget && TargetAttack) {
        ActorController* target = eagle->GetTargetTransform();
        if (target && eagle->DistanceFromEnemy() > kDiveEnd) {
            eagle->FlyTowards(target->BodyPosition(), kDiveFactor);
            return;
        }
        moveToTarget = false;
        // Only an animal target is hurt here, and only if its body object carries a BodyPath;
        // other fighters are hurt through OnCollisionEnter2D. The climb starts on the next frame.
        if (target && dynamic_cast<IAnimal*>(target))
            if (auto* part = target->BodyOrRoot().gameObject().GetComponent<BodyPath>()) {
                DamageSource::Scope scope(eagle);
                part->TakeDamage(eagle->damage);
            }
        return;
    }
    // A dive whose saved target went away ends too; otherwise the eagle would hover there for good.
    moveToTarget = false;
    engine::Vec3 away = attackHoldPoint - at;
    if (away.xy().Length() > kHoldReached)
        eagle->FlyTowards(attackHoldPoint, kDiveFactor);
    else
        eagle->Hold();
}

void EagleController::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject) return;
    engine::GameObject& other = *collision.gameObject;
    engine::Log::Info("cc" + other.name);
    if (auto* part = other.GetComponent<BodyPath>()) {
        DamageSource::Scope scope(this);
        part->TakeDamage(damage);
    }
}

// Once only, though a kill zone and a wound may both end it in one frame.
void EagleController::Dead() {
    if (!alive) return;
    alive = false;
    engine::Log::Info("dead");
    if (rb) {
        rb->SetIsKinematic(false);
        rb->gravityScale = 1;
    }
    SetAnimTrigger("dead");
    engine::Destroy(&gameObject(), 3);
    // The part goes without the 3 second delay that the falling body gets.
    if (bodyPath) engine::Destroy(bodyPath.get());
    engine::Destroy(this);
}
