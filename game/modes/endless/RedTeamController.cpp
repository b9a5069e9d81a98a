/*
 * Plays the red side by spending its purse on units, equipment and tower levels. Purchases start
 * either from the timer in Update or from OnPlayerSpawnItem, which answers the player in kind.
 * Both go through a TryToSpawn method, which picks a random record from one list and hands it to
 * Buy. A human that was paid for then starts a coroutine that equips it in short steps. All of
 * them draw on the same currentCoin, so the purse is checked again at each purchase.
 */
#include "game/modes/endless/RedTeamController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/battle/BattleController.h"
#include "game/battle/ItemBarManager.h"
#include "game/battle/SpawnItemController.h"
#include "game/modes/endless/Tower.h"

// The string version is registered under the plain name OnPlayerSpawnItem, so a caller using
// reflection passes an asset name, not a record pointer.
REFLECT(RedTeamController, engine::Component) {
    t.Field("avaiableCharacters", &RedTeamController::avaiableCharacters)
        .Field("avaiableStables", &RedTeamController::avaiableStables)
        .Field("avaiableRangeds", &RedTeamController::avaiableRangeds)
        .Field("avaiableShield", &RedTeamController::avaiableShield)
        .Field("avaiableMachines", &RedTeamController::avaiableMachines)
        .Field("avaiableAnimals", &RedTeamController::avaiableAnimals)
        .Field("spawnDuration", &RedTeamController::spawnDuration)
        .Field("redTower", &RedTeamController::redTower)
        .Field("blueTower", &RedTeamController::blueTower)
        .Method("OnPlayerSpawnItem", &RedTeamController::OnPlayerSpawnItemNamed)
        .Method("SpawnRandom", &RedTeamController::SpawnRandom)
        .Method("TryToSpawnRaged", &RedTeamController::TryToSpawnRaged)
        .Method("TryToSpawnForTank", &RedTeamController::TryToSpawnForTank);
}

namespace {
BattleController* Battle() { return engine::Engine::Get().FindObjectOfType<BattleController>(); }
}  // namespace

void RedTeamController::Update() {
    BattleController* battle = Battle();
    if (!battle || !battle->isBattle) return;
    spawnDelta += engine::Time::deltaTime;
    // Once the duration has passed, both conditions below are tested every frame until one holds.
    // Either one restarts the timer even if the purse could not pay. When both hold, the unit is
    // bought first and the tower gets what is left.
    if (spawnDelta <= spawnDuration) return;
    if (battle->RedTeam.size() <= battle->BlueTeam.size()) {
        SpawnRandom();
        spawnDelta = 0;
    }
    if (redTower && blueTower && redTower->currentLevel < blueTower->currentLevel) {
        redTower->Upgrade();
        spawnDelta = 0;
    }
}

void RedTeamController::FixedUpdate() {
    BattleController* battle = Battle();
    if (!battle || !battle->isBattle) return;
    if (ItemBarManager::Exists()) ItemBarManager::Instance()->UpdateRedTeamGold(currentCoin);
}

void RedTeamController::SpawnRandom() {
    // The upper bound is exclusive, so r is 0 to 99: 19 values lead to a human (81 to 99), 40 to a
    // pet (41 to 80) and 41 to a machine (0 to 40).
    int r = engine::Random::Range(0, 100);
    if (r >= 81)
        TryToSpawnHuman();
    else if (r >= 41)
        TryToSpawnPet();
    else
        TryToSpawnMachine();
}

const WeaponData* RedTeamController::Pick(const Items& list, const char* listName) {
    if (list.empty()) {
        if (std::find(reportedEmpty_.begin(), reportedEmpty_.end(), listName) == reportedEmpty_.end()) {
            engine::Log::Warning(std::string("RedTeamController: ") + listName + " is empty; nothing of that kind is bought");
            reportedEmpty_.emplace_back(listName);
        }
        return nullptr;
    }
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))].get();
}

void RedTeamController::SpawnForRed(const WeaponData* item) const {
    if (SpawnItemController* spawn = SpawnItemController::Instance()) spawn->EndlessWarSpawnItem(item, Team::RedTeam);
}

// A full red roster refuses a new unit at the base; it is then not paid for.
bool RedTeamController::Buy(const WeaponData* item) {
    // A null item is refused here, so callers can pass the result of Pick straight in. A purse
    // that holds exactly the price is enough.
    if (!item || currentCoin < item->weaponCost) return false;
    SpawnItemController* spawn = SpawnItemController::Instance();
    // Only records that join the roster are held back by a full team; others can still be bought.
    // This must come before SetCoin, or a refused unit would cost coins.
    if (spawn && SpawnItemController::JoinsRoster(*item) && spawn->TeamFull(Team::RedTeam)) return false;
    SetCoin(currentCoin - item->weaponCost);
    SpawnForRed(item);
    return true;
}

void RedTeamController::TryToSpawnHuman() {
    const WeaponData* character = Pick(avaiableCharacters, "avaiableCharacters");
    // Equipment follows only a human that was really bought; otherwise the coroutines would spend
    // coins with no new fighter to equip.
    if (Buy(character)) TryToSpawnEquip(character);
}

void RedTeamController::TryToSpawnPet() { Buy(Pick(avaiableAnimals, "avaiableAnimals")); }

void RedTeamController::TryToSpawnMachine() { Buy(Pick(avaiableMachines, "avaiableMachines")); }

void RedTeamController::TryToSpawnEquip(const WeaponData* human) {
    if (!human) return;
    // The match is on the exact weaponName, not the asset name, so changing either name in the
    // data moves that human to the SpawnTank branch.
    if (human->weaponName == "Bamboo" || human->weaponName == "Ragdoll")
        StartCoroutine(SpawnRanged());
    else
        StartCoroutine(SpawnTank());
}

// The ranged weapon comes free; each extra costs what the ranged weapon costs, not its own price.
engine::Routine RedTeamController::SpawnRanged() {
    co_await engine::Wait(kEquipStep);
    const WeaponData* ranged = Pick(avaiableRangeds, "avaiableRangeds");
    // Without a ranged weapon there is no price for the extras, so the routine ends here.
    if (!ranged) co_return;
    SpawnForRed(ranged);
    co_await engine::Wait(kEquipStep);
    BuyExtra(ranged->weaponCost, avaiableShield, "avaiableShield");
    co_await engine::Wait(kEquipStep);
    BuyExtra(ranged->weaponCost, avaiableStables, "avaiableStables");
}

// An extra for a ranged fighter, 49 times in 100, at the given price; an empty list charges nothing.
void RedTeamController::BuyExtra(int price, const Items& list, const char* listName) {
    // Both extras use the same price but a fresh look at the purse: with a ranged cost of 200 and
    // 350 coins, buying the first leaves 150 and the second is refused.
    if (engine::Random::Range(0, 100) < 51 || currentCoin < price) return;
    const WeaponData* extra = Pick(list, listName);
    if (!extra) return;
    SetCoin(currentCoin - price);
    SpawnForRed(extra);
}

engine::Routine RedTeamController::SpawnTank() {
    co_await engine::Wait(kEquipStep);
    // Unlike the extras in SpawnRanged, each item here is charged at its own price and without a
    // chance roll. A failed first purchase does not stop the second.
    Buy(Pick(avaiableShield, "avaiableShield"));
    co_await engine::Wait(kEquipStep);
    Buy(Pick(avaiableStables, "avaiableStables"));
}

// Answered at once, whatever the timer and the roster sizes say.
void RedTeamController::OnPlayerSpawnItem(const WeaponData* playerSpawnedData) {
    if (!playerSpawnedData) return;
    // The answer matches the kind of item, not the item itself, and Buy still applies its coin and
    // roster checks. Other types get no answer. spawnDelta is left alone, so the timed purchase
    // comes as well.
    switch (playerSpawnedData->type) {
        case weapon_type::character: TryToSpawnHuman(); return;
        case weapon_type::Pet: TryToSpawnPet(); return;
        case weapon_type::machine: TryToSpawnMachine(); return;
        default: return;
    }
}

void RedTeamController::OnPlayerSpawnItemNamed(std::string assetName) {
    if (!engine::Resources::Exists<WeaponData>(assetName)) return;
    OnPlayerSpawnItem(engine::Resources::Load<WeaponData>(assetName));
}
