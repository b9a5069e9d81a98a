#include "game/modes/dungeon/DungeonLevel.h"

#include "game/battle/BattleController.h"

REFLECT(DungeonLevel, engine::Component) {
    t.Field("actors", &DungeonLevel::actors)
        .Field("allys", &DungeonLevel::allys)
        .Field("unlockCategories", &DungeonLevel::unlockCategories)
        .Field("levelCoin", &DungeonLevel::levelCoin)
        .AtLeast(0)
        .Field("map", &DungeonLevel::map)
        .Field("rewardCoin", &DungeonLevel::rewardCoin)
        .AtLeast(0)
        .Method("InitLevel", &DungeonLevel::InitLevel);
}

void DungeonLevel::InitLevel() { StartCoroutine(IE_InitLevel()); }

// Every fighter takes the red layers at once, before its first frame equips it, as a placed fighter does;
// setting them later would also move the weapons it already holds onto the body layer.
engine::Routine DungeonLevel::IE_InitLevel() {
    for (auto& actor : actors)
        if (actor) actor->SetTeam(Team::RedTeam);
    for (auto& actor : actors) {
        co_await engine::Wait(kJoinInterval);
        if (!actor) continue;  // killed or removed before its turn
        if (BattleController* battle = BattleController::Instance()) battle->addMember(actor.get());
    }
    for (auto& ally : allys) {
        co_await engine::Wait(kJoinInterval);
        if (!ally) continue;
        if (BattleController* battle = BattleController::Instance()) battle->RedTeamAly.emplace_back(ally.get());
    }
}
