#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/data/Reflection.h"
#include "game/GameTypes.h"
#include "game/actor/ActorController.h"

// The battlefield a dungeon level is fought on.
enum class map : int32_t { ship = 0, castle = 1, bridge = 2, submarine = 3, train = 4, turnel = 5 };
REFLECT_ENUM(map, "ship", "castle", "bridge", "submarine", "train", "turnel");

// One dungeon level: its red team laid out in advance, the player's coins and the categories the player may use.
class DungeonLevel : public engine::Component {
    REFLECT_TYPE(DungeonLevel)
    std::vector<engine::Ref<ActorController>> actors;
    // Red-side objects that are not fighters; listed as red allies, their team is left alone.
    std::vector<engine::Ref<engine::GameObject>> allys;
    std::vector<ItemCategories> unlockCategories;
    int levelCoin = 0;
    ::map map = ::map::ship;
    static constexpr int kDefaultRewardCoin = 1000;
    int rewardCoin = kDefaultRewardCoin;

    void InitLevel();
    // Registers the red team one member every kJoinInterval, then the allies.
    engine::Routine IE_InitLevel();

    static constexpr float kJoinInterval = 0.2f;
};
