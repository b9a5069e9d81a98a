#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/data/Reflection.h"
#include "engine/data/Template.h"
#include "engine/ui/Text.h"
#include "game/battle/LockItemCategories.h"

class DungeonLevel;

// Keeps the current dungeon level and the highest one reached in the settings store, builds the current
// level in the battle scene, and moves on to the next level or plays the current one again.
class LevelManager : public engine::Component {
    REFLECT_TYPE(LevelManager)
    static inline engine::Ref<LevelManager> Instance;
    static constexpr const char* UNLOCKEDLEVEL = "largestLevel";

    // Level templates in play order; level n is levels[n], counted from 0.
    std::vector<engine::AssetRef<engine::Template>> levels;
    engine::Ref<LockItemCategories> categoriesController;
    bool debug = false;
    int debugIndex = 0;
    engine::Ref<engine::GameObject> currentLevelObject;
    // Shows "LEVEL n" (counted from 1) for the level being played.
    engine::Ref<engine::Text> levelText;

    // The stored level; a value no level has (a damaged or hand-edited file) reads as 0.
    int currentLevel() const;
    void setCurrentLevel(int value);
    // The stored highest level; it may equal the number of levels once the last one is won.
    int maxLevel() const;
    void setMaxLevel(int value);

    engine::Routine StartInitLevel();
    void Replay();
    void NextLevel();
    // The add-coin button: the reward prompt offers the current level's rewardCoin for an advertisement.
    void AddCoinClick();

    // The level being played; null while there is none.
    DungeonLevel* currentDungeonLevel() const;
    // Counts level set-ups; a set-up that finds a newer one begun stops after its waits.
    int setupGeneration() const { return generation_; }

    static constexpr float kActivateDelay = 0.5f;
    static constexpr float kSettleTime = 2.0f;
    static constexpr const char* kWrapToast = "new level is coming..";

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    int LevelCount() const { return static_cast<int>(levels.size()); }
    const engine::Template* CurrentTemplate() const;
    void BuildCurrentLevel();
    void LevelWon();

    int generation_ = 0;
    bool reportedEmpty_ = false;
};
