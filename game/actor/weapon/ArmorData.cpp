/*
 * Registers the armour fields under their exact member names, including the small first letter of
 * lowerLeg, so that records can fill them.
 */
#include "game/actor/weapon/ArmorData.h"

REFLECT(ArmorData, engine::DataRecord) {
    t.Field("HealthPoint", &ArmorData::HealthPoint)
        .Field("Head", &ArmorData::Head)
        .Field("Body", &ArmorData::Body)
        .Field("UpperHand", &ArmorData::UpperHand)
        .Field("LowerHand", &ArmorData::LowerHand)
        .Field("UpperLeg", &ArmorData::UpperLeg)
        .Field("lowerLeg", &ArmorData::lowerLeg)
        .Field("Foot", &ArmorData::Foot);
}
