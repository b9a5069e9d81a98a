#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/data/Reflection.h"

// Reports a battle scene's fights: "level_start" when a fight starts, "level_passed" on a blue win and
// "level_failed " on a red one, with the fight's time in whole seconds. The level name is the mode's.
class LevelEventTracking : public engine::Component {
    REFLECT_TYPE(LevelEventTracking)
    float levelPlayTime = 0;
    bool hasReset = false;
    bool lastWin = false;

    void StartFight();
    void OnReset();
    void OnWin();
    void OnLose();
    virtual std::string LevelName() const = 0;

protected:
    void Start() override;
    void Update() override;
    // Listens to the battle's events; the dungeon's tracker adds its own win.
    virtual void Subscribe();
};
