/*
 * Gates a panel by battle mode; on false the caller still has to close its own panel object.
 */
#include "game/sandbox/SandboxOnly.h"

#include "game/battle/BattleMode.h"

bool SandboxOnly(engine::Component& panel, const std::vector<engine::Ref<engine::GameObject>>& buttons) {
    if (BattleMode::Sandbox()) return true;
    for (const auto& b : buttons)
        if (b) b->SetActive(false);
    panel.SetEnabled(false);
    return false;
}
