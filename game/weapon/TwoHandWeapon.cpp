/*
 * Supplies fixed arm angles whose signs flip between blue and any other team.
 */
#include "game/weapon/TwoHandWeapon.h"

REFLECT(TwoHandWeapon, TwoHandGrip) {}

TwoHandGrip::ArmPose TwoHandWeapon::PoseFor(Team team) const {
    return team == Team::BlueTeam ? ArmPose{-45, 15, 45, 45} : ArmPose{45, -15, -45, -45};
}
