/*
 * Looses one bolt per Shoot at a random speed along the bolt's own right axis, mirrored by the
 * holder's direction, and removes it after kLifetime.
 */
#include "game/weapon/MagicStaff.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/actor/HumanActorController.h"
#include "game/weapon/RangedObject.h"

REFLECT(MagicStaff, TwoHandWeapon) {}

void MagicStaff::UpdateController() { TwoHandWeapon::UpdateController(); }

void MagicStaff::Shoot() {
    if (!shootpoint) {
        engine::Log::Warning(gameObject().name + ": no shoot point, no shot");
        return;
    }
    const engine::Template* tmpl = bullet.get();
    // Launch sets the rotation outright, so the template's own tilt is read from its first node
    // and passed on.
    float rotation = tmpl && !tmpl->tree().nodes.empty() ? tmpl->tree().nodes.front().rotation : 0.0f;
    engine::GameObject* bolt = RangedObject::Launch(tmpl, shootpoint->position(), rotation, *this);
    if (!bolt) return;
    engine::Vec2 right = RangedObject::RightAxis(*bolt);
    // A roll of 12 with direction -1 and a level bolt gives velocity (-12, 0).
    float b = static_cast<float>(engine::Random::RangeInclusive(10, 19));
    RangedObject::SetVelocity(*bolt, {holder ? holder->_direction * right.x * b : right.x * b, right.y * b});
    engine::Destroy(bolt, kLifetime);
}
