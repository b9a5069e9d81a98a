#pragma once
#include "game/weapon/TwoHandGrip.h"

// The grip of a gun-type firearm: its arm pose per team, and it fires only after one full delay.
class TwoHandWeapon : public TwoHandGrip {
    REFLECT_TYPE(TwoHandWeapon)

protected:
    ArmPose PoseFor(Team team) const override;
};
