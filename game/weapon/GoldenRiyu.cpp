#include "game/weapon/GoldenRiyu.h"

#include "game/battle/BattleController.h"

REFLECT(GoldenRiyu, WeaponController) { t.Field("m_anim", &GoldenRiyu::m_anim); }

void GoldenRiyu::Update() {
    WeaponController::Update();  // the holder's facing mirrors the blade, as for every held weapon
    auto* battle = BattleController::Exists() ? BattleController::Instance() : nullptr;
    if (battle && battle->isBattle && m_anim && !m_anim->enabled()) m_anim->SetEnabled(true);
}
