#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/actor/ActorController.h"

class BodyPath;

// A side's base in endless war: one body part whose health shows on a bar and a label, levels bought with
// coins that show more tower pieces, and the war lost when the part dies.
class Tower : public ActorController {
    REFLECT_TYPE(Tower)
    int currentLevel = 1;
    int maxLevel = 6;
    // upgradeCost[L] is the price of going from level L to L + 1; entry 0 is never used.
    std::vector<int> upgradeCost;
    engine::Ref<engine::Text> currentHealth;
    engine::Ref<engine::Text> upgradeCostText;
    engine::Ref<BodyPath> towerBody;
    engine::Ref<engine::GameObject> exploisionEffect;
    engine::Ref<engine::Slider> TowerSliderHealth;
    // At level L the first L pieces show.
    std::vector<engine::Ref<engine::GameObject>> objectLevels;

    // The blue tower is paid from the player's coins, the red one from the opponent's purse.
    void Upgrade();
    void UpdateHealth();
    void Dead();

    static constexpr const char* kNotEnoughCoin = "not enough coin !";

protected:
    void Start() override;

private:
    // The price of the next level, or -1 (reported once) when the price list has no entry for it.
    int NextCost();
    bool Pay(int cost);
    void ShowCost();
    void ShowPieces();

    bool reportedShortCosts_ = false;
};
