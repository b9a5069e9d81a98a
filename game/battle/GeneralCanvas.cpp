#include "game/battle/GeneralCanvas.h"

#include "engine/core/GameObject.h"
#include "game/battle/BattleController.h"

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
    if (BattleController* battle = BattleController::Instance()) battle->StartFight();
    if (fightButton) fightButton->gameObject().SetActive(false);
}

void GeneralCanvas::ResetClick() {
    if (BattleController* battle = BattleController::Instance()) battle->ButtonReset();
    ResetStartFight();
}

void GeneralCanvas::ResetStartFight() {
    if (fightButton) fightButton->gameObject().SetActive(true);
}
