/*
 * Compares the line with the battle flag every frame and switches it only on a difference; without
 * a battle controller the line is hidden.
 */
#include "game/battle/HalfLineMarker.h"

#include "game/battle/BattleController.h"

REFLECT(HalfLineMarker, engine::Component) { t.Field("line", &HalfLineMarker::line); }

void HalfLineMarker::Update() {
    if (!line) return;
    bool placing = BattleController::Exists() && !BattleController::Instance()->isBattle;
    if (line->enabled() != placing) line->SetEnabled(placing);
}
