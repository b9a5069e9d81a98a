#include "tests/support/BattleStandIns.h"

#include "engine/core/GameObject.h"

using standins::Journal;

std::vector<std::string>& standins::Journal() {
    static std::vector<std::string> j;
    return j;
}

REFLECT(EndScreenController, engine::Component) {
    t.Method("ShowEndSreen", &EndScreenController::ShowEndSreen).Method("ClosePanel", &EndScreenController::ClosePanel);
}
void EndScreenController::ShowEndSreen(int team) { Journal().push_back("ShowEndSreen:" + std::to_string(team)); }
void EndScreenController::ClosePanel() { Journal().push_back("ClosePanel"); }

REFLECT(RatePanel, engine::Component) { t.Method("ShowPanel", &RatePanel::ShowPanel); }
void RatePanel::ShowPanel() { Journal().push_back("ShowPanel"); }

REFLECT(LevelManager, engine::Component) { t.Method("Replay", &LevelManager::Replay); }
void LevelManager::Replay() { Journal().push_back("Replay"); }

REFLECT(GeneralCanvas, engine::Component) {
    t.Method("FightClick", &GeneralCanvas::FightClick).Method("ResetStartFight", &GeneralCanvas::ResetStartFight);
}
void GeneralCanvas::FightClick() { Journal().push_back("FightClick"); }
void GeneralCanvas::ResetStartFight() { Journal().push_back("ResetStartFight"); }

REFLECT(PickUpItem, engine::Component) {}
void PickUpItem::OnDestroy() { Journal().push_back("PickUpItem destroyed"); }
