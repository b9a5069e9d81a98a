#pragma once
#include "engine/core/GameObject.h"
#include "game/GameTypes.h"
#include "game/Singleton.h"

class EndLessWarSlidebar;
class RedTeamController;
class Tower;

// Runs endless war: both towers join their teams, both sides start with coins and earn on a fixed tick
// (more the further the other side has pushed), and the war ends when a tower falls.
class EndlessWarController : public Singleton<EndlessWarController> {
    REFLECT_TYPE(EndlessWarController)
    engine::Ref<EndLessWarSlidebar> sliBar;
    engine::Ref<Tower> blueTower;
    engine::Ref<Tower> redTower;
    engine::Ref<RedTeamController> redTeamController;
    float addGoldDuration = 1;
    float deltaGold = 0;

    void Setup();
    void AddGold();
    void FigtClick();
    // The add-coin button: the reward prompt offers kRewardCoins for an advertisement.
    void AddCoinClick();
    void RedTeamWin();
    void BlueTeamWin();

    // True once a tower has fallen; a later fall changes nothing.
    bool warOver() const { return warOver_; }
    Team winner() const { return winner_; }

    static constexpr int kStartCoins = 2000;
    static constexpr int kRewardCoins = 1000;
    static constexpr int kBaseIncome = 50;
    static constexpr int kPushIncome = 150;
    // Coins per tick for a side whose opponent's front has come `value` (0..1) of the way.
    static int Income(float value);

protected:
    void OnInitialize() override;
    void Update() override;

private:
    void EndWar(Team winner);
    bool warOver_ = false;
    Team winner_ = Team::RedTeam;
};
