#pragma once
#include "game/body/LimbPath.h"

// An upper leg.
class UpperLeg : public LimbPath {
    REFLECT_TYPE(UpperLeg)

};
