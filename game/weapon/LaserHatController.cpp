/*
 * Fires an instant beam by raycast instead of launching a projectile. Equipping hooks Shot to the
 * holder's attack; Shot aims and casts the ray, and on a hit starts FireProcess, which draws the
 * beam, deals the damage and clears the line after a wait. A miss shows no beam, plays no sound
 * and counts no shot.
 */
#include "game/weapon/LaserHatController.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/actor/HumanActorController.h"
#include "game/battle/DamageSource.h"
#include "game/battle/ShotReport.h"
#include "game/body/BodyPath.h"
#include "game/weapon/BowController.h"
#include "game/weapon/RangedObject.h"

REFLECT(LaserHatController, WeaponController) {
    t.Field("shootPoint", &LaserHatController::shootPoint)
        .Field("m_arrow", &LaserHatController::m_arrow)
        .Field("shotPoint", &LaserHatController::shotPoint)
        .Field("speed", &LaserHatController::speed)
        .Field("redTaget", &LaserHatController::redTaget)
        .Field("blueTarget", &LaserHatController::blueTarget)
        .Field("source", &LaserHatController::source)
        .Field("shotClip", &LaserHatController::shotClip)
        .Field("lazer", &LaserHatController::lazer);
}

void LaserHatController::OnBeginEquip(HumanActorController* controller) {
    holder = controller;
    rangedController = BowController::ListenToAttack(*this, controller, &LaserHatController::Shot);
}

void LaserHatController::Shot() {
    if (!holder || !shotPoint || !shootPoint) return;
    float facing = static_cast<float>(holder->_directionInt());
    // shootPoint gives only the direction; the ray starts at shotPoint.
    engine::Vec2 right = RangedObject::AimAxis(*shootPoint, facing);
    engine::Vec2 along{right.x * facing, right.y};
    engine::Vec3 from3 = shotPoint->position();
    engine::Vec2 from{from3.x, from3.y};
    // The default masks are single layers: 7 for a red holder's targets, 6 for everyone else's.
    int mask = holder->currentTeam == Team::RedTeam ? redTaget : blueTarget;
    // An attackRange of 5 reaches 6 units; without a record the beam still reaches 1.
    float length = (wp ? wp->attackRange : 0.0f) + 1;
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(from, along, length, mask);
    if (!hit) return;
    ShotReport::Shot(holder.get());
    StartCoroutine(FireProcess(hit.collider, from, hit.point, hit.normal));
}

engine::Routine LaserHatController::FireProcess(engine::Ref<engine::Collider2D> hit, engine::Vec2 start,
                                                engine::Vec2 end, engine::Vec2 normal) {
    if (lazer) lazer->SetPositions({start, end});
    if (source && shotClip) source->PlayOneShot(shotClip);
    BodyPath* part = hit ? hit->gameObject().GetComponent<BodyPath>() : nullptr;
    if (part) {
        // TakeDamage may remove the part, so the later steps go through this reference; a part
        // that is gone gets no push and counts no hit.
        engine::Ref<BodyPath> target(part);
        int before = part->currentHelth;
        // A base of 10 and a max of 15 roll Range(10, 30).
        int damage = wp ? engine::Random::Range(wp->weapponBaseDamage, 2 * wp->weapponmaxDamageDamage) : 0;
        {
            DamageSource::Scope scope(holder.get());
            part->TakeDamage(damage);
        }
        if (target && target->currentHelth < before) ShotReport::Hit(holder.get());
        // The normal faces back along the beam, so the minus sign pushes the part away: (-1, 0)
        // becomes (2000, 0).
        if (target)
            if (auto* rb = target->GetComponent<engine::Rigidbody2D>()) rb->AddForceAtPosition(normal * -kPush, end);
    }
    co_await engine::Wait(kBeamTime);
    // Both ends on one point leave a line of no length, outside the arena's half width of 80.
    if (lazer) lazer->SetPositions({{99, 0}, {99, 0}});
}

void LaserHatController::OnDestroy() {
    if (lazer) engine::Destroy(lazer.get());
}
