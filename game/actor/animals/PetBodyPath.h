#pragma once
#include "game/body/BodyPath.h"

// An animal's one breakable part: its death is the animal's.
class PetBodyPath : public BodyPath {
    REFLECT_TYPE(PetBodyPath)
    void Dead() override;
};
