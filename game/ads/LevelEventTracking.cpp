/*
 * Turns the battle controller's events into level analytics. Start subscribes, Update adds up the
 * fight time, and a win or loss sends that time with the level name. The two flags carry over
 * between fights, so a start can tell whether it is a restart and how the last fight ended.
 */
#include "game/ads/LevelEventTracking.h"

#include "engine/core/Time.h"
#include "game/ads/AnalyticsEvents.h"
#include "game/battle/BattleController.h"

REFLECT(LevelEventTracking, engine::Component) {
    t.Method("StartFight", &LevelEventTracking::StartFight)
        .Method("OnReset", &LevelEventTracking::OnReset)
        .Method("OnWin", &LevelEventTracking::OnWin)
        .Method("OnLose", &LevelEventTracking::OnLose);
}

void LevelEventTracking::Start() { Subscribe(); }

// Listeners carry this component as their owner, so they go when it is destroyed.
void LevelEventTracking::Subscribe() {
    BattleController* battle = BattleController::Instance();
    if (!battle) return;
    battle->OnStartFight.AddListener(this, [this] { StartFight(); });
    battle->OnResetLevel.AddListener(this, [this] { OnReset(); });
    battle->OnGreenTeamWin.Subscribe(this, [this] { OnWin(); });
    battle->OnRedTeamWin.Subscribe(this, [this] { OnLose(); });
}

void LevelEventTracking::Update() {
    BattleController* battle = BattleController::Exists() ? BattleController::Instance() : nullptr;
    if (battle && battle->isBattle) levelPlayTime += engine::Time::deltaTime;
}

void LevelEventTracking::StartFight() {
    levelPlayTime = 0;
    // Must come before lastWin is cleared, since it reports the previous fight. Win, reset, start
    // sends restart true and passed true; lose, reset, start sends true and false.
    if (AnalyticsEvents::instance) AnalyticsEvents::instance->LevelStart(LevelName(), hasReset, hasReset && lastWin);
    lastWin = false;
}

void LevelEventTracking::OnReset() { hasReset = true; }

void LevelEventTracking::OnWin() {
    lastWin = true;
    // The cast cuts off the fraction, so 12.9 seconds is reported as 12.
    if (AnalyticsEvents::instance) AnalyticsEvents::instance->LevelPassed(LevelName(), static_cast<int>(levelPlayTime));
}

void LevelEventTracking::OnLose() {
    lastWin = false;
    if (AnalyticsEvents::instance) AnalyticsEvents::instance->LevelFailed(LevelName(), static_cast<int>(levelPlayTime));
}
