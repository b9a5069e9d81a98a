#pragma once
#include "game/Singleton.h"
#include "game/frontend/ButtonClick.h"

// The Fight and Reset buttons of the battle screen. The fight button hides while the fight runs.
class GeneralCanvas : public Singleton<GeneralCanvas> {
    REFLECT_TYPE(GeneralCanvas)
    engine::Ref<ButtonClick> fightButton;
    engine::Ref<ButtonClick> resetButton;

    void FightClick();
    void ResetClick();
    void ResetStartFight();

protected:
    void Start() override;
};
