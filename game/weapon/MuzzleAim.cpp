#include "game/weapon/MuzzleAim.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/actor/HumanActorController.h"
#include "game/weapon/WeaponController.h"

REFLECT(MuzzleAim, engine::Component) {
    t.Field("scaledByFacing", &MuzzleAim::scaledByFacing).Field("maxTilt", &MuzzleAim::maxTilt);
}

// Aimed from the muzzle, not along the line between the two bodies: a gun held at the shoulder then shoots
// down at a torso level with its own, and the enemy's shots pass under the hands that hold its gun (an armed
// hand takes no damage, and a shot aimed at hand height stopped in it).
float MuzzleAim::TiltFor(const HumanActorController& holder, engine::Vec3 from, bool scaledByFacing,
                         float maxTilt) {
    const ActorController* target = holder.currentTarget.get();
    if (!target) return 0;
    const engine::Transform* body = target->bodyTransform ? target->bodyTransform.get() : &target->transform();
    engine::Vec3 d = body->position() - from;
    float across = std::fabs(d.x);
    if (across <= 1e-5f) return d.y > 0 ? maxTilt : (d.y < 0 ? -maxTilt : 0.0f);
    // The launcher slows the horizontal speed by the facing: tan(tilt) = facing * tan(elevation) keeps the line.
    float slope = d.y / across * (scaledByFacing ? std::fabs(holder._direction) : 1.0f);
    return std::clamp(std::atan(slope) * engine::kRad2Deg, -maxTilt, maxTilt);
}

void MuzzleAim::Awake() { rest_ = transform().localRotation(); }

// The tilt is a local turn under the weapon's own facing mirror, so the same value tilts a weapon facing
// either way upwards.
void MuzzleAim::Update() {
    WeaponController* weapon = Weapon();
    HumanActorController* holder = weapon ? weapon->holder.get() : nullptr;
    float tilt = holder ? TiltFor(*holder, transform().position(), scaledByFacing, maxTilt) : 0.0f;
    transform().SetLocalRotation(rest_ + tilt);
}

WeaponController* MuzzleAim::Weapon() { return GetComponentInParent<WeaponController>(); }
