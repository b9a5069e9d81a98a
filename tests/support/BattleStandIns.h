#pragma once
// Stand-ins for the battle-scene components that the battle controller reaches by a scene search
// (end screen, rating prompt, level manager, fight button canvas, pick-ups). Each records the
// calls it receives in one shared journal so tests can check their order. When the real class of one
// of these names joins the game, delete its stand-in here (the registry refuses two classes of one name).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Reflection.h"

namespace standins {
std::vector<std::string>& Journal();
}

class EndScreenController : public engine::Component {
    REFLECT_TYPE(EndScreenController)
    void ShowEndSreen(int team);
    void ClosePanel();
};

class RatePanel : public engine::Component {
    REFLECT_TYPE(RatePanel)
    void ShowPanel();
};

class LevelManager : public engine::Component {
    REFLECT_TYPE(LevelManager)
    void Replay();
};

class GeneralCanvas : public engine::Component {
    REFLECT_TYPE(GeneralCanvas)
    void FightClick();
    void ResetStartFight();
};

class PickUpItem : public engine::Component {
    REFLECT_TYPE(PickUpItem)
    void OnDestroy() override;
};
