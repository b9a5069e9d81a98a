#pragma once
#include "game/body/BodyPath.h"

// A limb part: its death detaches it and tells the owner, who may bleed out.
class LimbPath : public BodyPath {
    REFLECT_TYPE(LimbPath)
    void Dead() override;
};
