#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/data/Template.h"
#include "engine/render/ParticleSystem.h"

class TwoHandGrip;

enum class shotType : int { totalShotPoint = 0, singleShoiPoint = 1, singleBurst = 2 };
REFLECT_ENUM(shotType, "totalShotPoint", "singleShoiPoint", "singleBurst");

// The muzzles and fire pattern of a two-handed firearm: one round from every muzzle, one from a muzzle drawn
// at random, or a burst of rounds from random muzzles. Shared by the gun and the revolver, whose grips differ.
class GunVolley {
public:
    std::vector<engine::Ref<engine::Transform>> shootPoints;
    engine::AssetRef<engine::AudioClip> shotSound;
    shotType weapontShotType = shotType::totalShotPoint;
    float bulletForce = 50;
    engine::Ref<engine::ParticleSystem> fx;
    int burstCount = 0;

    template <class T>
    static void ReflectVolley(engine::TypeBuilder<T>& t) {
        t.Field("shootPoints", &T::shootPoints)
            .Field("shotSound", &T::shotSound)
            .Field("weapontShotType", &T::weapontShotType)
            .Field("bulletForce", &T::bulletForce)
            .Field("fx", &T::fx)
            .Field("burstCount", &T::burstCount);
    }

protected:
    virtual ~GunVolley() = default;
    // The muzzle flash and the shot sound, then the rounds by the pattern; a burst waits `burstDelay` between
    // rounds.
    void Volley(TwoHandGrip& gun, float burstDelay);
    // One round from `point`: the attack sound (unless `quiet`), the weapon's layer and record, the velocity
    // along the muzzle scaled by the holder's facing. Lives until a contact ends it, or `lifetime` seconds
    // when that is above 0.
    engine::GameObject* FireFrom(TwoHandGrip& gun, engine::Transform& point, bool quiet = false, float lifetime = 0);
    // A muzzle drawn at random; null (after one log line) when there is none.
    engine::Transform* RandomPoint(const TwoHandGrip& gun) const;
    void PlayShotSound(TwoHandGrip& gun) const;

private:
    static engine::Routine BurstShot(engine::Ref<TwoHandGrip> gun, GunVolley* self, float burstDelay);
};
