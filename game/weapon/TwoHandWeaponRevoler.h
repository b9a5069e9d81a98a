#pragma once
#include "game/weapon/TwoHandGrip.h"

// The grip of a revolver-type firearm: its arm pose per team, and it fires on the first frame its holder attacks.
class TwoHandWeaponRevoler : public TwoHandGrip {
    REFLECT_TYPE(TwoHandWeaponRevoler)
    void OnBeginEquip(HumanActorController* controller) override;

protected:
    ArmPose PoseFor(Team team) const override;
};
