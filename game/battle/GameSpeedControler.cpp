/*
 * Sets the global time scale to double speed on a press, except while a replay plays.
 */
#include "game/battle/GameSpeedControler.h"

#include "engine/core/Time.h"
#include "game/replay/ReplayTrack.h"

REFLECT(GameSpeedControler, engine::Component) { t.Method("SpeedupClick", &GameSpeedControler::SpeedupClick); }

void GameSpeedControler::SpeedupClick() {
    if (!ReplayTrack::Playing()) engine::Time::timeScale = kFastScale;
}
