#include "game/battle/GeneralCanvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/ads/AdServiceManager.h"
#include "game/battle/BattleController.h"
#include "game/battle/Rematch.h"

REFLECT(GeneralCanvas, engine::Component) {
    t.Field("fightButton", &GeneralCanvas::fightButton)
        .Field("resetButton", &GeneralCanvas::resetButton)
        .Field("needFighterEachSide", &GeneralCanvas::needFighterEachSide)
        .Field("needBlueFighter", &GeneralCanvas::needBlueFighter)
        .Method("FightClick", &GeneralCanvas::FightClick)
        .Method("ResetClick", &GeneralCanvas::ResetClick)
        .Method("ResetStartFight", &GeneralCanvas::ResetStartFight);
}

namespace {
BattleController* Battle() { return BattleController::Exists() ? BattleController::Instance() : nullptr; }

bool AdCoversScreen() { return AdServiceManager::Instance && AdServiceManager::Instance->ShowingFullScreen(); }
}  // namespace

void GeneralCanvas::Start() {
    if (fightButton) fightButton->SetupButton([this] { FightClick(); }, {});
    if (resetButton) resetButton->SetupButton([this] { ResetClick(); }, {});
}

// Endless war starts itself with both towers standing. A dungeon's red side is laid out by its level.
std::string GeneralCanvas::MissingSide() const {
    BattleController* battle = Battle();
    if (!battle || battle->endlessMode) return "";
    bool blue = battle->HasMembers(Team::BlueTeam), red = battle->HasMembers(Team::RedTeam);
    if (battle->dungeonMode && !blue) return needBlueFighter;
    return blue && red ? "" : needFighterEachSide;
}

void GeneralCanvas::FightClick() {
    BattleController* battle = Battle();
    if (battle && battle->startPending) return;  // taken already, waiting to begin
    if (std::string why = MissingSide(); !why.empty()) {
        engine::Engine::Get().SendToFirst("ToastMessage", "Send", why);
        OnFightRefused.Invoke(why);
        return;
    }
    if (battle && AdCoversScreen()) {
        battle->startPending = true;
        if (fightButton) fightButton->gameObject().SetActive(false);
        StartCoroutine(FightAfterAd());
        return;
    }
    BeginFight();
}

// The battle would play unseen behind the advertisement; it begins when the player can watch it.
engine::Routine GeneralCanvas::FightAfterAd() {
    while (AdCoversScreen()) co_await engine::NextFrame();
    BattleController* battle = Battle();
    // A reset while waiting called the fight off.
    if (!battle || !battle->startPending) co_return;
    battle->startPending = false;
    BeginFight();
}

void GeneralCanvas::BeginFight() {
    // The sandbox lays its battle out afresh, so that Rematch can fight the same battle again.
    if (auto* rematch = engine::Engine::Get().FindObjectOfType<Rematch>())
        rematch->Fight();
    else if (BattleController* battle = Battle())
        battle->StartFight();
    if (fightButton) fightButton->gameObject().SetActive(false);
}

void GeneralCanvas::ResetClick() {
    if (BattleController* battle = Battle()) battle->ButtonReset();
    ResetStartFight();
}

void GeneralCanvas::ResetStartFight() {
    if (fightButton) fightButton->gameObject().SetActive(true);
}
