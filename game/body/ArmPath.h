#pragma once
#include "game/body/LimbPath.h"

// An upper or lower arm.
class ArmPath : public LimbPath {
    REFLECT_TYPE(ArmPath)

};
