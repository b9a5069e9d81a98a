#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/Singleton.h"
#include "game/frontend/ButtonClick.h"

// The Fight and Reset buttons of the battle screen. The fight button hides while the fight runs. A fight
// needs someone to fight: a press with a side left empty starts nothing and says what is missing, and one
// made while a full-screen advertisement covers the screen waits for it to close.
class GeneralCanvas : public Singleton<GeneralCanvas> {
    REFLECT_TYPE(GeneralCanvas)
    engine::Ref<ButtonClick> fightButton;
    engine::Ref<ButtonClick> resetButton;
    std::string needFighterEachSide = "Place a fighter on each side";
    std::string needBlueFighter = "Place at least one fighter";  // the dungeon, whose red side is the level's

    // Raised with the message shown when a Fight press starts nothing.
    engine::Event<std::string> OnFightRefused;

    void FightClick();
    void ResetClick();
    void ResetStartFight();
    // Why Fight cannot start now (the message for the player), or empty when it can.
    std::string MissingSide() const;

protected:
    void Start() override;

private:
    void BeginFight();
    engine::Routine FightAfterAd();
};
