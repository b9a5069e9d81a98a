#include "game/battle/Rematch.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleController.h"
#include "game/battle/PlacementHistory.h"
#include "game/battle/SpawnItemController.h"
#include "game/battle/StalemateWatchdog.h"

REFLECT(Rematch, engine::Component) {
    t.Method("Fight", &Rematch::Fight).Method("RematchClicked", &Rematch::RematchClicked);
}

// The scene's own objects are those it was built with; anything later is a battle's.
void Rematch::Awake() {
    for (engine::GameObject* root : engine::Engine::Get().RootObjects(gameObject().scene())) census_.emplace_back(root);
}

void Rematch::Fight() {
    PlacementHistory* history = PlacementHistory::Find();
    BattleController* battle = BattleController::Exists() ? BattleController::Instance() : nullptr;
    // Only a sandbox battle is laid out afresh; the modes fight what their levels and bases made.
    if (!history || !battle || battle->endlessMode || battle->dungeonMode) {
        if (battle) battle->StartFight();
        return;
    }
    if (starting_) return;
    layout_ = BattleLayout::Capture(*history);
    // Both sides had fighters on the field: a side the placing already emptied has lost once the fight starts.
    combatAtFight_ = battle->hasOnCombat;
    seed_ = engine::Random::NextSeed();
    starting_ = true;
    battle->startPending = true;
    StartCoroutine(StartAtFrameEnd());
}

void Rematch::RematchClicked() {
    if (starting_ || !seed_) return;
    starting_ = true;
    if (BattleController::Exists()) BattleController::Instance()->startPending = true;
    engine::Engine::Get().SendToFirst("EndScreenController", "ClosePanel");
    StartCoroutine(StartAtFrameEnd());
}

void Rematch::FightRecorded(const BattleLayout& layout, uint64_t seed, bool combat, double clockAt) {
    if (starting_) return;
    layout_ = layout;
    seed_ = seed;
    combatAtFight_ = combat;
    clockAt_ = clockAt;
    starting_ = true;
    if (BattleController::Exists()) BattleController::Instance()->startPending = true;
    StartCoroutine(StartAtFrameEnd());
}

// Between two frames nothing is half-way: no step, no update, no contact waiting for delivery.
engine::Routine Rematch::StartAtFrameEnd() {
    co_await engine::EndOfFrame();
    starting_ = false;
    Begin();
}

void Rematch::Begin() {
    BattleController* battle = BattleController::Exists() ? BattleController::Instance() : nullptr;
    SpawnItemController* spawn = SpawnItemController::Exists() ? SpawnItemController::Instance() : nullptr;
    PlacementHistory* history = PlacementHistory::Find();
    if (!battle || !spawn || !history || !seed_) {
        if (battle) battle->startPending = false;
        return;
    }
    battle->isBattle = false;
    ClearField();
    battle->RedTeam.clear();
    battle->BlueTeam.clear();
    battle->RedTeamAly.clear();
    battle->BlueTeamAly.clear();
    battle->hasOnCombat = combatAtFight_;
    if (engine::PhysicsWorld::Exists()) engine::PhysicsWorld::Get().Rebuild();
    if (clockAt_ && *clockAt_ > engine::Time::time) engine::Time::time = *clockAt_;
    clockAt_.reset();
    engine::Random::InitState(*seed_);
    engine::Engine::Get().ResetFixedPhase();
    history->SetRecording(false);
    // The battle's own draw decides which side's units are made first, so neither side always is.
    Team first = ((engine::Random::OrderBits() & 1u) != 0) != swapFirstSide_ ? Team::RedTeam : Team::BlueTeam;
    BattleLayout::Placed placed = layout_.Place(*spawn, first);
    history->SetRecording(true);
    std::vector<Made> out;
    for (size_t i = 0; i < placed.objects.size(); ++i) {
        const BattleLayout::Unit& unit = layout_.units()[i];
        engine::GameObject* made = placed.objects[i];
        history->Rebind(unit.record, made, std::move(placed.parts[i]));
        if (made) out.push_back({unit.item, made, BattleLayout::Side(unit), unit.at.x, unit.lostParts()});
    }
    if (auto* watchdog = engine::Engine::Get().FindObjectOfType<StalemateWatchdog>()) watchdog->Restart();
    battle->StartFight();
    ++battles_;
    OnBattleStarted.Invoke(battles_, *seed_, out);
}

// Every placed thing goes, and whatever the last battle left: parts, weapons, shots, effects. The scene's own
// objects and the UI stay.
void Rematch::ClearField() {
    auto& world = engine::Engine::Get();
    std::vector<engine::Ref<engine::GameObject>> doomed;
    for (engine::GameObject* root : world.RootObjects(gameObject().scene())) {
        bool own = std::any_of(census_.begin(), census_.end(), [root](const auto& r) { return r.get() == root; });
        if (!own && !root->GetComponent<engine::RectTransform>()) doomed.emplace_back(root);
    }
    world.DestroyImmediate(doomed);
}
