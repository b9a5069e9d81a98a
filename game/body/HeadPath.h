#pragma once
#include "game/body/BodyPath.h"

// A head: its death kills the combatant, as a torso'\''s does.
class HeadPath : public BodyPath {
    REFLECT_TYPE(HeadPath)
    std::vector<engine::Ref<Balance>> bodyBalance;
    void Dead() override;
};
