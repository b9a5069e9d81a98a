#pragma once
#include "game/body/BodyPath.h"

// A torso: its death kills the combatant.
class Body : public BodyPath {
    REFLECT_TYPE(Body)
    std::vector<engine::Ref<Balance>> bodyBalance;
    void Dead() override;
};
