#pragma once
#include "game/battle/BattleController.h"

// The scene's mode, read from its battle controller; a scene without one counts as the sandbox.
namespace BattleMode {
inline bool EndlessWar() {
    BattleController* b = BattleController::Instance();
    return b && b->endlessMode;
}
inline bool Dungeon() {
    BattleController* b = BattleController::Instance();
    return b && b->dungeonMode;
}
// The modes that charge for placements and show prices.
inline bool Charging() { return EndlessWar() || Dungeon(); }
inline bool Sandbox() { return !Charging(); }
}  // namespace BattleMode
