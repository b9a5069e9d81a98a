#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Reflection.h"

class HumanActorController;
class WeaponController;

// Tilts a part of a held weapon (a barrel, a lens) towards the holder's target's body, above or below
// level, so a shot from a muzzle below it leaves along the line to the target, on top of the part's own turn. The weapon's own object keeps
// the level turn its class gives it; only this child tilts.
class MuzzleAim : public engine::Component {
    REFLECT_TYPE(MuzzleAim)
    // The launcher scales the shot's horizontal speed by the holder's facing (cos of the elevation); the tilt
    // then makes up for it. False for a beam, which leaves along the muzzle as it points.
    bool scaledByFacing = true;
    // The steepest tilt, degrees either side of level.
    float maxTilt = 60;

    // The tilt, in degrees up, that sends a shot leaving `from` at the holder's target's body; 0 without one.
    static float TiltFor(const HumanActorController& holder, engine::Vec3 from, bool scaledByFacing, float maxTilt);

protected:
    void Awake() override;
    void Update() override;

private:
    WeaponController* Weapon();
    float rest_ = 0;  // the part's own turn in the template (a spread between muzzles, a lens looking down)
};
