/*
 * Fires one volley for a two-handed gun: flash and shot sound first, then rounds by the chosen
 * pattern. Volley handles single rounds and all-muzzle shots at once, and hands a burst to a
 * coroutine on the gun, so it returns before the burst ends. Both paths meet in FireFrom, which
 * launches one round and gives it its speed.
 */
#include "game/weapon/GunVolley.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/actor/HumanActorController.h"
#include "game/actor/HumanSoundController.h"
#include "game/weapon/RangedObject.h"
#include "game/weapon/TwoHandGrip.h"

namespace {
// Uses the holder's stored sound controller, or looks the component up when none is stored; stays
// silent without a clip or holder.
void PlayThroughHolder(TwoHandGrip& gun, const engine::AudioClip* clip) {
    if (!clip || !gun.holder) return;
    HumanSoundController* sound = gun.holder->soundController ? gun.holder->soundController.get()
                                                              : gun.holder->GetComponent<HumanSoundController>();
    if (sound) sound->PlayClip(clip);
}
}  // namespace

void GunVolley::PlayShotSound(TwoHandGrip& gun) const { PlayThroughHolder(gun, shotSound.get()); }

void GunVolley::Volley(TwoHandGrip& gun, float burstDelay) {
    if (fx) fx->Emit(1);
    PlayShotSound(gun);
    switch (weapontShotType) {
        case shotType::singleBurst: gun.StartCoroutine(BurstShot(&gun, this, burstDelay)); return;
        case shotType::singleShoiPoint:
            if (engine::Transform* p = RandomPoint(gun)) FireFrom(gun, *p);
            return;
        case shotType::totalShotPoint:
            if (shootPoints.empty()) engine::Log::Warning(gun.gameObject().name + ": no shoot points, no shot");
            for (auto& p : shootPoints)
                if (p) FireFrom(gun, *p);
            return;
    }
}

engine::Routine GunVolley::BurstShot(engine::Ref<TwoHandGrip> gun, GunVolley* self, float burstDelay) {
    // The gun is tested again after every wait because it may be gone by then; self is a plain
    // pointer and relies on that test, being part of the same object.
    for (int i = 0; i < self->burstCount && gun; ++i) {
        if (engine::Transform* p = self->RandomPoint(*gun)) self->FireFrom(*gun, *p);
        co_await engine::Wait(burstDelay);
    }
}

engine::Transform* GunVolley::RandomPoint(const TwoHandGrip& gun) const {
    if (shootPoints.empty()) {
        engine::Log::Warning(gun.gameObject().name + ": no shoot points, no shot");
        return nullptr;
    }
    // The upper bound must be exclusive, since the result is used directly as an index.
    int i = engine::Random::Range(0, static_cast<int>(shootPoints.size()));
    return shootPoints[static_cast<size_t>(i)].get();
}

engine::GameObject* GunVolley::FireFrom(TwoHandGrip& gun, engine::Transform& point, bool quiet, float lifetime) {
    float facing = gun.holder ? gun.holder->_direction : 1.0f;
    engine::Vec2 right = RangedObject::AimAxis(point, facing);
    // With facing -1 and a muzzle pointing left on screen, right is (1, 0) and onScreen is (-1,
    // 0): angle 180, and velocity -50 at the default bulletForce.
    engine::Vec2 onScreen{facing < 0 ? -right.x : right.x, right.y};
    engine::GameObject* round = RangedObject::Launch(gun.bullet.get(), point.position(), RangedObject::AngleOf(onScreen), gun);
    if (!round) return nullptr;
    if (!quiet && gun.wp) PlayThroughHolder(gun, gun.wp->attackSound.get());
    RangedObject::SetVelocity(*round, {facing * right.x * bulletForce, right.y * bulletForce});
    if (lifetime > 0) engine::Destroy(round, lifetime);
    return round;
}
