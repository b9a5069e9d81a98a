#pragma once
#include "engine/anim/Animator.h"
#include "game/weapon/WeaponController.h"

// A melee weapon with an animation of its own that starts with the battle. It keeps its pose: it neither
// aims nor mirrors with its holder.
class GoldenRiyu : public WeaponController {
    REFLECT_TYPE(GoldenRiyu)
    engine::Ref<engine::Animator> m_anim;

protected:
    void Update() override;
};
