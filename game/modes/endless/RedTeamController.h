#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/Reflection.h"
#include "engine/data/Resources.h"
#include "game/actor/weapon/WeaponData.h"

class Tower;

// The computer's side in endless war: its own purse, a buy every few seconds while it is not ahead, an
// answer to each fighter the player buys, equipment for the humans it buys, and its tower kept level.
class RedTeamController : public engine::Component {
    REFLECT_TYPE(RedTeamController)
    using Items = std::vector<engine::AssetRef<WeaponData>>;
    Items avaiableCharacters;
    Items avaiableStables;
    Items avaiableRangeds;
    Items avaiableShield;
    Items avaiableMachines;
    Items avaiableAnimals;
    float spawnDuration = 5;
    float spawnDelta = 0;
    engine::Ref<Tower> redTower;
    engine::Ref<Tower> blueTower;

    // The red purse; never below 0. Every rise of it counts as earned, so what was spent is earned - Coin.
    int Coin() const { return currentCoin; }
    void SetCoin(int value) {
        int next = value < 0 ? 0 : value;
        if (next > currentCoin) earned_ += next - currentCoin;
        currentCoin = next;
    }
    long long Earned() const { return earned_; }

    void OnPlayerSpawnItem(const WeaponData* playerSpawnedData);
    // The same, as the spawn controller tells it: by the record's asset name.
    void OnPlayerSpawnItemNamed(std::string assetName);
    void SpawnRandom();
    void TryToSpawnHuman();
    void TryToSpawnPet();
    void TryToSpawnMachine();
    void TryToSpawnEquip(const WeaponData* human);
    engine::Routine SpawnRanged();
    engine::Routine SpawnTank();
    void TryToSpawnRaged() { StartCoroutine(SpawnRanged()); }
    void TryToSpawnForTank() { StartCoroutine(SpawnTank()); }

    static constexpr float kEquipStep = 0.1f;

protected:
    void Update() override;
    void FixedUpdate() override;

private:
    // One entry picked uniformly; null (reported once per list) when the list is empty.
    const WeaponData* Pick(const Items& list, const char* listName);
    // Pays and spawns one record for the red team when the purse holds its price.
    bool Buy(const WeaponData* item);
    void SpawnForRed(const WeaponData* item) const;
    void BuyExtra(int price, const Items& list, const char* listName);

    int currentCoin = 0;
    long long earned_ = 0;
    std::vector<std::string> reportedEmpty_;
};
