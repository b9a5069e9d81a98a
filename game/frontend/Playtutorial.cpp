#include "game/frontend/Playtutorial.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "game/PrefKeys.h"
#include "game/battle/BattleController.h"
#include "game/frontend/ModalPanel.h"

REFLECT(Playtutorial, engine::Component) {
    t.Field("stepOjects", &Playtutorial::stepOjects)
        .Method("nextStep", &Playtutorial::nextStep)
        .Method("ActiveStep", &Playtutorial::ActiveStep);
}

bool Playtutorial::needShowTutorial() { return engine::PlayerPrefs::GetInt(PrefKeys::IsShowTutorial, 0) <= 0; }
void Playtutorial::setNeedShowTutorial(bool show) { engine::PlayerPrefs::SetInt(PrefKeys::IsShowTutorial, show ? -1 : 1); }

void Playtutorial::Start() {
    if (!needShowTutorial()) {
        engine::Destroy(&gameObject());
        return;
    }
    if (stepOjects.empty()) {
        engine::Log::Warning("Playtutorial: no steps, nothing to show");
        engine::Destroy(&gameObject());
        return;
    }
    currentStep = 0;
    ActiveStep(0);
    // A player who presses Fight without following the pointers has found the way on their own: the hint
    // would otherwise stay over the battle and its end screen, and come back in every later scene.
    if (BattleController::Exists())
        BattleController::Instance()->OnStartFight.AddListener(this, [this] { Finish(); });
}

// A hint over an open panel would point at what the panel hides, and its pointer would take the taps
// meant for the panel.
void Playtutorial::Update() {
    if (finished_) return;
    bool covered = ModalPanel::AnyOpen();
    if (covered) {
        for (auto& s : stepOjects)
            if (s) s->SetActive(false);
    } else if (covered_) {
        ActiveStep(currentStep);
    }
    covered_ = covered;
}

void Playtutorial::ActiveStep(int _step) {
    for (auto& s : stepOjects)
        if (s) s->SetActive(false);
    if (_step < 0 || _step >= static_cast<int>(stepOjects.size()) || !stepOjects[static_cast<size_t>(_step)]) {
        engine::Log::Warning("Playtutorial: no step " + std::to_string(_step));
        return;
    }
    stepOjects[static_cast<size_t>(_step)]->SetActive(true);
}

void Playtutorial::nextStep() {
    ++currentStep;
    if (currentStep <= static_cast<int>(stepOjects.size()) - 1)
        ActiveStep(currentStep);
    else
        Finish();
}

// The tutorial ends with a Fight, and a save waits on the disk (a whole frame or more): the value counts at
// once, and the file is written at the next scene change, the next stored change or the end of the process,
// so the battle's first frames do not stall on it.
void Playtutorial::Finish() {
    if (finished_) return;  // the last pointer presses Fight, which finishes the tutorial too
    finished_ = true;
    engine::Destroy(&gameObject());
    engine::PlayerPrefs::SetIntDeferred(PrefKeys::IsShowTutorial, 1);
}
