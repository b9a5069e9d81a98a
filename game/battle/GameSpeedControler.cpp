/*
 * A click assigns the global time scale, so pressing again does not compound it.
 */
#include "game/battle/GameSpeedControler.h"

#include "engine/core/Time.h"

REFLECT(GameSpeedControler, engine::Component) { t.Method("SpeedupClick", &GameSpeedControler::SpeedupClick); }

void GameSpeedControler::SpeedupClick() { engine::Time::timeScale = kFastScale; }
