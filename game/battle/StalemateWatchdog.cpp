/*
 * Watches the running count of damage reports, and adds up game time while it stands still; past
 * `seconds` it declares one draw per battle. Bleeding in BodyPath files no report, so it does not
 * hold the draw off.
 */
#include "game/battle/StalemateWatchdog.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/battle/BattleController.h"
#include "game/battle/DamageSource.h"

REFLECT(StalemateWatchdog, engine::Component) { t.Field("seconds", &StalemateWatchdog::seconds); }

void StalemateWatchdog::Update() {
    BattleController* battle = BattleController::Exists() ? BattleController::Instance() : nullptr;
    bool running =
        battle && battle->isBattle && battle->HasMembers(Team::BlueTeam) && battle->HasMembers(Team::RedTeam);
    if (!running) {
        // A reset or a new fight starts the watch again.
        if (!battle || !battle->isBattle) declared_ = false;
        quiet_ = 0;
        seenReports_ = DamageSource::Reports();
        return;
    }
    if (declared_) return;
    if (DamageSource::Reports() != seenReports_) {
        seenReports_ = DamageSource::Reports();
        quiet_ = 0;
        return;
    }
    quiet_ += engine::Time::deltaTime;
    if (quiet_ > seconds) Declare();
}

void StalemateWatchdog::Restart() {
    declared_ = false;
    quiet_ = 0;
    seenReports_ = DamageSource::Reports();
}

void StalemateWatchdog::Declare() {
    // Set before the listeners run; a listener calling Restart would otherwise have its reset
    // overwritten.
    declared_ = true;
    OnDraw.Invoke();
    engine::Engine::Get().SendToFirst("EndScreenController", "ShowDraw");
}
