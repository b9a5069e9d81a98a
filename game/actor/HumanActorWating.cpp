/*
 * Guides a fighter towards pick-ups by turning it and setting the isMoving flag; no position is
 * written here. Frame time accumulates until it passes a random interval, then one search runs and
 * the timer restarts. The search tries weapon, shield and mount in that order and ends at the
 * first kind that still needs walking to. If there is none, the fighter stands still and faces by
 * its team.
 */
#include "game/actor/HumanActorWating.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/actor/HumanActorController.h"
#include "game/battle/PickUpItem.h"

namespace {
bool IsWeapon(weapon_type t) { return t == weapon_type::stabbing || t == weapon_type::ranged; }
bool IsShield(weapon_type t) { return t == weapon_type::shield; }
bool IsMount(weapon_type t) { return t == weapon_type::riseAnimal; }
}  // namespace

void HumanActorWating::BeginState(HumanActorController*) { duration = engine::Random::Value(0.1f, 0.5f); }

void HumanActorWating::UpdateState(HumanActorController* controller) {
    delta += engine::Time::deltaTime;
    if (delta <= duration) return;
    SearchPickUps(controller);
    delta = 0;
}

void HumanActorWating::ExitState(HumanActorController*) {}

void HumanActorWating::SearchPickUps(HumanActorController* c) {
    if (TryKind(c, c->weaponPicked, IsWeapon) || TryKind(c, c->shieldPicked, IsShield) ||
        TryKind(c, c->petPicked, IsMount))
        return;
    c->SetAnimBool("isMoving", false);
    c->DirectionByTeam();
}

bool HumanActorWating::TryKind(HumanActorController* c, bool taken, bool (*isKind)(weapon_type)) {
    if (taken) return false;
    PickUpItem* first = nullptr;
    // Only the first match counts: while it is not ready, later items of the same kind are not
    // tried.
    for (PickUpItem* item : engine::FindObjectsOfType<PickUpItem>()) {
        const WeaponData* data = item->dat.get();
        if (item->currentTeam == c->currentTeam && data && isKind(data->type)) {
            first = item;
            break;
        }
    }
    if (!first || !first->isReady) return false;
    engine::Transform& target = first->transform();
    c->Direction(&target);
    // The fighter has already been turned by now. Standing at 1.0 with the item at 1.2 is within
    // 0.25, so the result is false and the search goes on to the next kind.
    if (std::fabs(c->StandingX() - target.position().x) <= kReachDistance) return false;
    c->SetAnimBool("isMoving", true);
    return true;
}
