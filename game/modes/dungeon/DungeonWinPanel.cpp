/*
 * Moves the dungeon on and removes its own panel; without a LevelManager the press just closes the
 * panel.
 */
#include "game/modes/dungeon/DungeonWinPanel.h"

#include "engine/core/Engine.h"
#include "game/modes/dungeon/LevelManager.h"

REFLECT(DungeonWinPanel, engine::Component) { t.Method("NextClick", &DungeonWinPanel::NextClick); }

void DungeonWinPanel::NextClick() {
    if (LevelManager::Instance) LevelManager::Instance->NextLevel();
    engine::Destroy(&gameObject());
}
