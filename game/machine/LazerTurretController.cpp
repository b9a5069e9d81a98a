/*
 * Hits by raycast instead of a projectile. Shoot finds the first collider on the layer mask set in
 * Start, then FireProcess draws the beam, deals the damage and parks the beam again after a short
 * wait.
 */
#include "game/machine/LazerTurretController.h"

#include "engine/physics/Physics2D.h"
#include "game/battle/DamageSource.h"
#include "game/battle/ShotReport.h"
#include "game/body/BodyPath.h"

REFLECT(LazerTurretController, WheeledMachine) {
    t.Field("redTeamLayer", &LazerTurretController::redTeamLayer)
        .Field("blueTeamLayer", &LazerTurretController::blueTeamLayer)
        .Field("damage", &LazerTurretController::damage)
        .Field("r", &LazerTurretController::r)
        .Field("moveForce", &LazerTurretController::moveForce)
        .Field("bulletSpeed", &LazerTurretController::bulletSpeed);
}

void LazerTurretController::Start() {
    WheeledMachine::Start();
    // Chosen once, so a later change of currentTeam does not change what the turret aims at.
    layerMask = currentTeam == Team::BlueTeam ? redTeamLayer : blueTeamLayer;
}

void LazerTurretController::Shoot() {
    if (!shootPoint) return;
    engine::Vec2 start = shootPoint->position().xy();
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(start, {TeamSign(), 0}, 1e6f, layerMask);
    // A miss ends here, with no beam, sound or shot report.
    if (!hit) return;
    ShotReport::Shot(this);
    StartCoroutine(FireProcess(hit.collider, start, hit.point));
    PlayShootSound();
}

engine::Routine LazerTurretController::FireProcess(engine::Ref<engine::Collider2D> hit, engine::Vec2 start,
                                                   engine::Vec2 end) {
    if (r) r->SetPositions({start, end});
    if (hit)
        if (auto* part = hit->gameObject().GetComponent<BodyPath>()) {
            // The scope closes with this block, before the wait below, so it does not cover other
            // damage dealt while the beam shows.
            DamageSource::Scope scope(this);
            int before = part->currentHelth;
            part->TakeDamage(damage);
            // Compares health before and after, so a part that lost none counts as a shot but not
            // as a hit.
            if (part->currentHelth < before) ShotReport::Hit(this);
        }
    co_await engine::Wait(kBeamSeconds);
    if (r) r->SetPositions({kParked, kParked});
}
