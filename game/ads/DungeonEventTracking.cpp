/*
 * Names fights by the level number saved in PlayerPrefs, or 0 when none is saved.
 */
#include "game/ads/DungeonEventTracking.h"

#include "engine/data/PlayerPrefs.h"
#include "game/PrefKeys.h"
#include "game/battle/BattleController.h"

REFLECT(DungeonEventTracking, LevelEventTracking) {}

std::string DungeonEventTracking::LevelName() const { return std::to_string(engine::PlayerPrefs::GetInt(PrefKeys::level, 0)); }

void DungeonEventTracking::Subscribe() {
    LevelEventTracking::Subscribe();
    // In dungeon mode this event replaces OnGreenTeamWin, so one win gives one report.
    if (BattleController* battle = BattleController::Instance()) battle->OnDungeOnWin.Subscribe(this, [this] { OnWin(); });
}
