/*
 * Pauses by setting the global time scale to 0 and showing the panel; whether the panel is active
 * is the only record of being paused. Open saves the scale that Close and OnDestroy put back, so
 * the two have to stay paired.
 */
#include "game/frontend/PauseMenu.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "game/frontend/LoadSceneController.h"
#include "game/replay/ReplayTrack.h"

REFLECT(PauseMenu, engine::Component) {
    t.Field("pausePanel", &PauseMenu::pausePanel)
        .Method("Open", &PauseMenu::Open)
        .Method("ResumeClick", &PauseMenu::ResumeClick)
        .Method("MenuClick", &PauseMenu::MenuClick)
        .Method("QuitClick", &PauseMenu::QuitClick);
}

void PauseMenu::Start() {
    if (pausePanel) pausePanel->SetActive(false);
}

void PauseMenu::Update() {
    // A replay's viewer takes Escape, and the clock is the replay's.
    if (!engine::Input::GetKeyDown(SDLK_ESCAPE) || ReplayTrack::Playing()) return;
    if (isOpen())
        ResumeClick();
    else
        Open();
}

void PauseMenu::Open() {
    // A second Open while paused would save 0 as the speed to return to.
    if (!pausePanel || isOpen()) return;
    savedTimeScale_ = engine::Time::timeScale;
    engine::Time::timeScale = 0;
    pausePanel->SetActive(true);
}

void PauseMenu::Close() {
    // Without a pause to end, the saved scale may be out of date and must not replace the current
    // one.
    if (!isOpen()) return;
    pausePanel->SetActive(false);
    engine::Time::timeScale = savedTimeScale_;
}

void PauseMenu::ResumeClick() { Close(); }

void PauseMenu::MenuClick() {
    // Restores the clock before the scene change is asked for; with no loader present, this simply
    // resumes the battle.
    Close();
    if (LoadSceneController::instance) LoadSceneController::instance->LoadSceneAsynce(0);
}

void PauseMenu::QuitClick() { engine::Application::Quit(); }

// Leaving the scene while paused must not leave the next one frozen.
void PauseMenu::OnDestroy() {
    if (isOpen()) engine::Time::timeScale = savedTimeScale_;
}
