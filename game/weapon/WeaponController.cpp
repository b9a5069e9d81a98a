#include "game/weapon/WeaponController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/actor/HumanActorController.h"
#include "game/battle/DamageSource.h"
#include "game/body/BodyPath.h"
#include "game/body/Shield.h"

REFLECT(WeaponController, engine::Component) { t.Field("rendererr", &WeaponController::rendererr); }

void WeaponController::SetWeaponeDirection(float) {}

void WeaponController::OnBeginEquip(HumanActorController* controller) { holder = controller; }

void WeaponController::UpdateController() {}

// Before the weapon acts: a gun that fires in its first frame fires from the muzzle on its holder's side.
void WeaponController::Update() {
    FaceHolder();
    if (holder) UpdateController();
}

void WeaponController::FaceHolder() {
    if (!holder) return;
    // Only on a change: a new scale re-attaches the colliders, and with them every contact would begin anew.
    engine::Vec3 facing{static_cast<float>(holder->_directionInt()), 1, 1};
    if (!(transform().localScale() == facing)) transform().SetLocalScale(facing);
}

void WeaponController::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject && collision.gameObject->GetComponent<BodyPath>()) TakeDamage(collision);
}

void WeaponController::TakeDamage(const engine::Collision2D& collision) {
    BodyPath* part = collision.gameObject ? collision.gameObject->GetComponent<BodyPath>() : nullptr;
    if (part) Strike(*part, collision, RollDamage(wp), holder.get());
}

int WeaponController::RollDamage(const WeaponData* data) {
    if (!data) return 0;
    // A base of 3 and a max of 6 give 3, 4 or 5.
    return engine::Random::Range(data->weapponBaseDamage, data->weapponmaxDamageDamage);
}

// The blade runs straight from the grip to where it touched: if that line goes through the struck fighter's
// shield, the blade passed through the shield between two steps, and the shield is what it hits.
BodyPath& WeaponController::Guarded(BodyPath& part, const engine::Collision2D& collision) {
    const WeaponController* weapon =
        collision.otherCollider ? collision.otherCollider->GetComponentInParent<WeaponController>() : nullptr;
    if (!weapon || collision.contactCount() == 0) return part;
    engine::Vec3 grip = weapon->transform().position();
    Shield* shield = Shield::Guarding(part, {grip.x, grip.y}, collision.GetContact(0).point);
    return shield ? *static_cast<BodyPath*>(shield) : part;
}

void WeaponController::Strike(BodyPath& part, const engine::Collision2D& collision, int damage,
                              HumanActorController* source) {
    BodyPath& struck = Guarded(part, collision);
    engine::Ref<BodyPath> target(&struck);
    {
        DamageSource::Scope scope(source);
        struck.TakeDamage(damage);
    }
    if (!target || collision.contactCount() == 0) return;
    if (auto* rb = target->GetComponent<engine::Rigidbody2D>()) {
        const engine::ContactPoint2D& c = collision.GetContact(0);
        rb->AddForceAtPosition(c.normal * -kPush, c.point);
    }
}
