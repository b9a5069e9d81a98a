#include "tests/support/BattleStandIns.h"

#include "engine/core/GameObject.h"

using standins::Journal;

std::vector<std::string>& standins::Journal() {
    static std::vector<std::string> j;
    return j;
}

REFLECT(RatePanel, engine::Component) { t.Method("ShowPanel", &RatePanel::ShowPanel); }
void RatePanel::ShowPanel() { Journal().push_back("ShowPanel"); }

REFLECT(LevelManager, engine::Component) {
    t.Method("Replay", &LevelManager::Replay).Method("NextLevel", &LevelManager::NextLevel);
}
void LevelManager::Replay() { Journal().push_back("Replay"); }
void LevelManager::NextLevel() { Journal().push_back("NextLevel"); }
