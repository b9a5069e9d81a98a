#include "game/weapon/WeaponController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/actor/HumanActorController.h"
#include "game/battle/DamageSource.h"
#include "game/body/BodyPath.h"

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
    return engine::Random::Range(data->weapponBaseDamage, data->weapponmaxDamageDamage);
}

void WeaponController::Strike(BodyPath& part, const engine::Collision2D& collision, int damage,
                              HumanActorController* source) {
    engine::Ref<BodyPath> target(&part);
    {
        DamageSource::Scope scope(source);
        part.TakeDamage(damage);
    }
    if (!target || collision.contactCount() == 0) return;
    if (auto* rb = target->GetComponent<engine::Rigidbody2D>()) {
        const engine::ContactPoint2D& c = collision.GetContact(0);
        rb->AddForceAtPosition(c.normal * -kPush, c.point);
    }
}
