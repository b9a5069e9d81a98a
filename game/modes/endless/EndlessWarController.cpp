/*
 * Pays both sides of an endless war and settles who wins it. Start coins go out on initialization;
 * while a battle runs, Update counts time and calls AddGold, which turns the slide bar's two front
 * values into income. A fallen tower calls RedTeamWin or BlueTeamWin, and both lead to EndWar.
 * That clears isBattle, which stops the income here and the red side's timed purchases.
 */
#include "game/modes/endless/EndlessWarController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/battle/BattleController.h"
#include "game/battle/SpawnItemController.h"
#include "game/modes/RewardedCoins.h"
#include "game/modes/endless/EndLessWarSlidebar.h"
#include "game/modes/endless/RedTeamController.h"
#include "game/modes/endless/Tower.h"

REFLECT(EndlessWarController, engine::Component) {
    t.Field("sliBar", &EndlessWarController::sliBar)
        .Field("blueTower", &EndlessWarController::blueTower)
        .Field("redTower", &EndlessWarController::redTower)
        .Field("redTeamController", &EndlessWarController::redTeamController)
        .Field("addGoldDuration", &EndlessWarController::addGoldDuration)
        .Method("Setup", &EndlessWarController::Setup)
        .Method("AddGold", &EndlessWarController::AddGold)
        .Method("FigtClick", &EndlessWarController::FigtClick)
        .Method("AddCoinClick", &EndlessWarController::AddCoinClick)
        .Method("RedTeamWin", &EndlessWarController::RedTeamWin)
        .Method("BlueTeamWin", &EndlessWarController::BlueTeamWin);
}

void EndlessWarController::OnInitialize() {
    Singleton::OnInitialize();
    // UpdateCoin takes an amount to spend, so the minus sign makes this a grant.
    if (SpawnItemController* spawn = SpawnItemController::Instance()) spawn->UpdateCoin(-kStartCoins);
    if (redTeamController) redTeamController->SetCoin(redTeamController->Coin() + kStartCoins);
}

void EndlessWarController::Setup() {
    BattleController* battle = BattleController::Instance();
    if (!battle) return;
    if (blueTower) battle->addMember(blueTower.get());
    if (redTower) battle->addMember(redTower.get());
}

void EndlessWarController::Update() {
    BattleController* battle = BattleController::Exists() ? BattleController::Instance() : nullptr;
    if (!battle || !battle->isBattle) return;
    deltaGold += engine::Time::deltaTime;
    // Because the timer restarts from 0, frames of 0.4 s against a duration of 1 pay at 1.2 s, and
    // a single 3 s frame pays once.
    if (deltaGold > addGoldDuration) {
        AddGold();
        deltaGold = 0;  // what the frame had beyond the period is dropped
    }
}

// The result runs from 50 to 200: a front at 0.5 gives 50 + 75 = 125. The cast drops any fraction
// of a coin.
int EndlessWarController::Income(float value) {
    return kBaseIncome + static_cast<int>(static_cast<float>(kPushIncome) * engine::Clamp(value, 0, 1));
}

// Each side is paid by its opponent's front: with red at 1 and blue at 0 the player gets 200 and
// red 50. Without a bar both get 50.
void EndlessWarController::AddGold() {
    float red = sliBar ? sliBar->redTeamValue : 0;
    float blue = sliBar ? sliBar->blueTeamValue : 0;
    if (SpawnItemController* spawn = SpawnItemController::Instance()) spawn->UpdateCoin(-Income(red));
    if (redTeamController) redTeamController->SetCoin(redTeamController->Coin() + Income(blue));
}

void EndlessWarController::FigtClick() {
    if (SpawnItemController* spawn = SpawnItemController::Instance()) spawn->UpdateCoin(-kStartCoins);
}

void EndlessWarController::AddCoinClick() { RewardedCoins::Offer(*this, kRewardCoins); }

void EndlessWarController::RedTeamWin() { EndWar(Team::RedTeam); }

void EndlessWarController::BlueTeamWin() { EndWar(Team::BlueTeam); }

// Both towers may fall in one frame: the first fall decides the war.
void EndlessWarController::EndWar(Team winner) {
    if (warOver_) {
        engine::Log::Info("EndlessWarController: the war is already over; a second tower fall is ignored");
        return;
    }
    // Set before the end screen is told, so a further call to EndWar finds the war decided and
    // keeps the first winner.
    warOver_ = true;
    winner_ = winner;
    if (BattleController* battle = BattleController::Instance()) battle->isBattle = false;
    engine::Engine::Get().SendToFirst("EndScreenController", "ShowEndSreen", static_cast<int>(winner));
}
