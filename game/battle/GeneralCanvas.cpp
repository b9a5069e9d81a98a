/*
 * Connects the two buttons to the battle. Fight goes to a Rematch object if the scene has one and
 * otherwise straight to the battle controller, while Reset goes to the controller. The fight
 * button disappears after a press and comes back through ResetStartFight, which can also be called
 * by name.
 */
#include "game/battle/GeneralCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Engine.h"
#include "game/battle/BattleController.h"
#include "game/battle/Rematch.h"

REFLECT(GeneralCanvas, engine::Component) {
    t.Field("fightButton", &GeneralCanvas::fightButton)
        .Field("resetButton", &GeneralCanvas::resetButton)
        .Method("FightClick", &GeneralCanvas::FightClick)
        .Method("ResetClick", &GeneralCanvas::ResetClick)
        .Method("ResetStartFight", &GeneralCanvas::ResetStartFight);
}

void GeneralCanvas::Start() {
    if (fightButton) fightButton->SetupButton([this] { FightClick(); }, {});
    if (resetButton) resetButton->SetupButton([this] { ResetClick(); }, {});
}

void GeneralCanvas::FightClick() {
    // The sandbox lays its battle out afresh, so that Rematch can fight the same battle again.
    if (auto* rematch = engine::Engine::Get().FindObjectOfType<Rematch>())
        rematch->Fight();
    else if (BattleController* battle = BattleController::Instance())
        battle->StartFight();
    if (fightButton) fightButton->gameObject().SetActive(false);
}

void GeneralCanvas::ResetClick() {
    if (BattleController* battle = BattleController::Instance()) battle->ButtonReset();
    // Runs even when there is no battle controller, so a reset click brings the fight button back
    // in any case.
    ResetStartFight();
}

void GeneralCanvas::ResetStartFight() {
    if (fightButton) fightButton->gameObject().SetActive(true);
}
