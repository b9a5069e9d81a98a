/*
 * Checks on each update whether a battle is running and then switches on the weapon's animator if
 * it is off.
 */
#include "game/weapon/GoldenRiyu.h"

#include "game/battle/BattleController.h"

REFLECT(GoldenRiyu, WeaponController) { t.Field("m_anim", &GoldenRiyu::m_anim); }

void GoldenRiyu::Update() {
    auto* battle = BattleController::Exists() ? BattleController::Instance() : nullptr;
    if (battle && battle->isBattle && m_anim && !m_anim->enabled()) m_anim->SetEnabled(true);
}
