/*
 * Supplies arm angles per team and fills the fire timer on equip.
 */
#include "game/weapon/TwoHandWeaponRevoler.h"

REFLECT(TwoHandWeaponRevoler, TwoHandGrip) {}

TwoHandGrip::ArmPose TwoHandWeaponRevoler::PoseFor(Team team) const {
    return team == Team::BlueTeam ? ArmPose{90, 90, 45, 45} : ArmPose{-90, -90, -45, -45};
}

void TwoHandWeaponRevoler::OnBeginEquip(HumanActorController* controller) {
    TwoHandGrip::OnBeginEquip(controller);
    // Starting at the full delay, the first attacking frame's time pushes the sum past it.
    deltaTime = wp ? wp->delay : 0.0f;
}
