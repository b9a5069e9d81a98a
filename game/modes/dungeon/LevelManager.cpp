#include "game/modes/dungeon/LevelManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "game/PrefKeys.h"
#include "game/ads/AnalyticsEvents.h"
#include "game/battle/BattleController.h"
#include "game/battle/SpawnItemController.h"
#include "game/modes/dungeon/DungeonLevel.h"
#include "game/modes/RewardedCoins.h"
#include "game/modes/dungeon/ToastMessage.h"
#include "game/mods/ModPacks.h"

REFLECT(LevelManager, engine::Component) {
    t.Field("levels", &LevelManager::levels)
        .Field("categoriesController", &LevelManager::categoriesController)
        .Field("debug", &LevelManager::debug)
        .Field("debugIndex", &LevelManager::debugIndex)
        .Field("levelText", &LevelManager::levelText)
        .Method("Replay", &LevelManager::Replay)
        .Method("NextLevel", &LevelManager::NextLevel)
        .Method("AddCoinClick", &LevelManager::AddCoinClick);
}

// The loaded mod packs' levels follow the dungeon's own.
void LevelManager::Awake() {
    Instance.Reset(this);
    for (const std::string& name : ModPacks::LoadedLevels()) levels.emplace_back(name);
}

void LevelManager::OnDestroy() {
    if (Instance.get() == this) Instance.Reset();
}

void LevelManager::Start() {
    if (BattleController::Exists()) BattleController::Instance()->OnDungeOnWin.Subscribe(this, [this] { LevelWon(); });
    StartCoroutine(StartInitLevel());
}

// A won level opens the next one at once: the player may go back to the menu rather than press Next.
void LevelManager::LevelWon() {
    int reached = std::min(currentLevel() + 1, LevelCount());
    if (maxLevel() < reached) setMaxLevel(reached);
}

// "level" may hold the number of levels for a moment (the last one was won); the set-up wraps it to 0.
int LevelManager::currentLevel() const {
    int stored = engine::PlayerPrefs::GetInt(PrefKeys::level);
    if (stored < 0 || stored > LevelCount()) {
        engine::Log::Warning("stored dungeon level " + std::to_string(stored) + " is not a level (0.." +
                             std::to_string(LevelCount() - 1) + "); playing level 0");
        return 0;
    }
    return stored;
}

void LevelManager::setCurrentLevel(int value) {
    engine::PlayerPrefs::SetInt(PrefKeys::level, value);
    if (AnalyticsEvents::instance) AnalyticsEvents::instance->CurrentLevel(value);
}

int LevelManager::maxLevel() const {
    int stored = engine::PlayerPrefs::GetInt(UNLOCKEDLEVEL);
    if (stored < 0) return 0;
    return std::min(stored, LevelCount());
}

void LevelManager::setMaxLevel(int value) {
    engine::PlayerPrefs::SetInt(UNLOCKEDLEVEL, value);
    if (AnalyticsEvents::instance) AnalyticsEvents::instance->LevelMax(value);
}

// A level whose file is broken (an item it names has no record) is reported and left empty; the game goes on.
const engine::Template* LevelManager::CurrentTemplate() const {
    int level = currentLevel();
    if (level >= LevelCount()) return nullptr;
    const auto& ref = levels[static_cast<size_t>(level)];
    try {
        return ref.get();
    } catch (const engine::ContentError& e) {
        engine::Log::Error("dungeon level " + std::to_string(level) + " (" + ref.name() + ") cannot be built: " + e.what());
        return nullptr;
    }
}

DungeonLevel* LevelManager::currentDungeonLevel() const {
    return currentLevelObject ? currentLevelObject->GetComponent<DungeonLevel>() : nullptr;
}

engine::Routine LevelManager::StartInitLevel() {
    int generation = ++generation_;
    if (levels.empty()) {
        if (!reportedEmpty_) engine::Log::Warning("LevelManager: no dungeon levels to play");
        reportedEmpty_ = true;
        co_return;
    }
    if (debug) setCurrentLevel(debugIndex);
    int level = currentLevel();
    if (maxLevel() < level) setMaxLevel(level);
    if (level > LevelCount() - 1) {
        setCurrentLevel(0);
        if (ToastMessage::Instance) ToastMessage::Instance->Send(kWrapToast);
    } else if (level != engine::PlayerPrefs::GetInt(PrefKeys::level)) {
        setCurrentLevel(level);  // a damaged value is mended once it has been reported
    }
    BuildCurrentLevel();
    co_await engine::Wait(kActivateDelay);
    if (generation != generation_) co_return;
    if (currentLevelObject) {
        currentLevelObject->SetActive(true);
        if (DungeonLevel* dungeon = currentDungeonLevel()) dungeon->InitLevel();
    }
    co_await engine::Wait(kSettleTime);
}

// Coins, the level's copy (kept inactive until its red team may appear), its battlefield and its categories.
void LevelManager::BuildCurrentLevel() {
    const engine::Template* tmpl = CurrentTemplate();
    if (!tmpl) return;
    engine::GameObject* copy = engine::Instantiate(tmpl);
    currentLevelObject.Reset(copy);
    if (!copy) return;
    copy->SetActive(false);
    DungeonLevel* dungeon = copy->GetComponent<DungeonLevel>();
    if (!dungeon) {
        engine::Log::Warning("LevelManager: level template " + tmpl->name() + " has no DungeonLevel");
        return;
    }
    // The dungeon's battlefields are the spawn controller's maps, in the order of the map values.
    if (SpawnItemController* spawn = SpawnItemController::Instance()) {
        spawn->setCurrentCoin(dungeon->levelCoin);
        spawn->UpdateCoin(0);
        spawn->SetMap(static_cast<int>(dungeon->map));
    }
    if (levelText) levelText->text = "LEVEL " + std::to_string(currentLevel() + 1);
    if (categoriesController) categoriesController->SetLock(dungeon->unlockCategories);
}

void LevelManager::Replay() {
    if (currentLevelObject) engine::Destroy(currentLevelObject.get());
    currentLevelObject.Reset();
    StartCoroutine(StartInitLevel());
}

void LevelManager::NextLevel() {
    if (BattleController* battle = BattleController::Instance()) battle->ButtonReset();
    if (currentLevelObject) engine::Destroy(currentLevelObject.get());
    currentLevelObject.Reset();
    setCurrentLevel(currentLevel() + 1);
    StartCoroutine(StartInitLevel());
}

// Between two levels (or on a level that could not be built) the offer is a level's default reward.
void LevelManager::AddCoinClick() {
    DungeonLevel* level = currentDungeonLevel();
    RewardedCoins::Offer(*this, level ? level->rewardCoin : DungeonLevel::kDefaultRewardCoin);
}
