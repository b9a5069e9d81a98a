/*
 * Sells levels to a tower and turns the death of its body part into the end of the war. Start
 * finds the body part and hands it this tower; the part then reports hits through UpdateHealth and
 * its death through Dead. An upgrade settles price, payment, level and display in that order, so a
 * refusal leaves the level as it was.
 */
#include "game/modes/endless/Tower.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/SpawnItemController.h"
#include "game/body/BodyPath.h"
#include "game/modes/dungeon/ToastMessage.h"
#include "game/modes/endless/EndlessWarController.h"
#include "game/modes/endless/RedTeamController.h"

REFLECT(Tower, ActorController) {
    t.Field("currentLevel", &Tower::currentLevel)
        .Field("maxLevel", &Tower::maxLevel)
        .Field("upgradeCost", &Tower::upgradeCost)
        .Field("currentHealth", &Tower::currentHealth)
        .Field("upgradeCostText", &Tower::upgradeCostText)
        .Field("exploisionEffect", &Tower::exploisionEffect)
        .Field("TowerSliderHealth", &Tower::TowerSliderHealth)
        .Field("objectLevels", &Tower::objectLevels)
        .Method("Upgrade", &Tower::Upgrade)
        .Method("UpdateHealth", &Tower::UpdateHealth);
}

void Tower::Start() {
    towerBody = GetComponent<BodyPath>();
    if (towerBody) towerBody->Init(this);
    ShowCost();
    ShowPieces();
}

// The price is looked up by the level held now: at level 1 it is upgradeCost[1], and with a
// maxLevel of 6 the last one needed is upgradeCost[5].
int Tower::NextCost() {
    if (currentLevel >= 0 && currentLevel < static_cast<int>(upgradeCost.size()))
        return upgradeCost[static_cast<size_t>(currentLevel)];
    if (!reportedShortCosts_)
        engine::Log::Warning("Tower " + gameObject().name + ": no upgrade price for level " + std::to_string(currentLevel));
    reportedShortCosts_ = true;
    return -1;
}

void Tower::ShowCost() {
    if (!upgradeCostText) return;
    if (currentLevel >= maxLevel) {
        upgradeCostText->text = "max";
        return;
    }
    // With no price for this level the label keeps its former text; the warning is left to
    // NextCost.
    if (currentLevel >= 0 && currentLevel < static_cast<int>(upgradeCost.size()))
        upgradeCostText->text = std::to_string(upgradeCost[static_cast<size_t>(currentLevel)]);
}

void Tower::ShowPieces() {
    for (size_t i = 0; i < objectLevels.size(); ++i)
        if (objectLevels[i]) objectLevels[i]->SetActive(static_cast<int>(i) < currentLevel);
}

// True means the purse has been charged, so call it only once nothing else can refuse. Only the
// player's side gets a toast on refusal.
bool Tower::Pay(int cost) {
    if (currentTeam == Team::RedTeam) {
        RedTeamController* red = engine::Engine::Get().FindObjectOfType<RedTeamController>();
        if (!red || red->Coin() < cost) return false;
        red->SetCoin(red->Coin() - cost);
        return true;
    }
    SpawnItemController* spawn = SpawnItemController::Instance();
    if (!spawn || spawn->currentCoin() < cost) {
        if (ToastMessage::Instance) ToastMessage::Instance->Send(kNotEnoughCoin);
        return false;
    }
    spawn->UpdateCoin(cost);
    return true;
}

void Tower::Upgrade() {
    engine::Log::Info("Upgrade " + gameObject().name);
    if (currentLevel >= maxLevel) return;
    int cost = NextCost();
    // A missing price (-1) must stop here: any purse would cover it, and Pay would go through with
    // a negative cost.
    if (cost < 0 || !Pay(cost)) return;
    ++currentLevel;
    ShowCost();
    ShowPieces();
}

// The killing hit may take the health below 0; a fallen tower's label reads 0.
void Tower::UpdateHealth() {
    if (!towerBody) return;
    if (currentHealth) currentHealth->text = std::to_string(std::max(0, towerBody->currentHelth));
    if (TowerSliderHealth) TowerSliderHealth->SetValue(static_cast<float>(towerBody->currentHelth));
}

void Tower::Dead() {
    if (towerBody && towerBody->hurtEffect)
        for (auto* ps : towerBody->hurtEffect->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Stop();
    if (exploisionEffect) {
        exploisionEffect->SetActive(true);
        // Detached first, so that the explosion does not go away with the tower object destroyed
        // below.
        exploisionEffect->transform().SetParent(nullptr);
    }
    if (EndlessWarController* war = EndlessWarController::Instance()) {
        if (currentTeam == Team::BlueTeam)
            war->RedTeamWin();
        else
            war->BlueTeamWin();
    }
    engine::Destroy(&gameObject());
}
