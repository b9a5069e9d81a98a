/*
 * Runs the main menu, from choosing a mode and a level to starting the load. Choosing a mode
 * switches the tabs and panels and remembers the index, which Play later turns into a scene index
 * for the shared scene loader. The chosen level travels through the saved preferences instead, so
 * it is stored at the moment of selection. Play does nothing but log until a mode has been chosen.
 */
#include "game/frontend/MainSceneController.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "game/frontend/LoadSceneController.h"
#include "game/frontend/levelItem.h"
#include "game/modes/dungeon/ToastMessage.h"

REFLECT(MainSceneController, engine::Component) {
    t.Field("buttons", &MainSceneController::buttons)
        .Field("menus", &MainSceneController::menus)
        .Field("levelButtons", &MainSceneController::levelButtons)
        .Field("modeChoiseButtons", &MainSceneController::modeChoiseButtons)
        .Field("AgePanel", &MainSceneController::AgePanel)
        .Field("ChosePolicy", &MainSceneController::ChosePolicy)
        .Field("modeHint", &MainSceneController::modeHint);
    t.Method("select", &MainSceneController::select)
        .Method("selectLevel", &MainSceneController::selectLevel)
        .Method("LockedLevelClick", &MainSceneController::LockedLevelClick)
        .Method("Play", &MainSceneController::Play)
        .Method("ShowNewItemPanel", &MainSceneController::ShowNewItemPanel)
        .Method("ExitClick", &MainSceneController::ExitClick)
        .Method("AcceptPolicy", &MainSceneController::AcceptPolicy)
        .Method("ClosePolicy", &MainSceneController::ClosePolicy)
        .Method("QuitClick", &MainSceneController::QuitClick);
}

int MainSceneController::currentLevel() { return engine::PlayerPrefs::GetInt(LEVEL, 0); }
void MainSceneController::setCurrentLevel(int level) { engine::PlayerPrefs::SetInt(LEVEL, level); }
int MainSceneController::maxLevel() { return engine::PlayerPrefs::GetInt(UNLOCKEDLEVEL, 0); }

bool MainSceneController::ModeAvailable(int index) {
    // The +1 matches the scene that Play loads: with four scenes in the build list, indices 0 to 2
    // pass and 3 does not.
    return index >= 0 && engine::SceneManager::Exists() &&
           index + 1 < engine::SceneManager::Get().sceneCountInBuildSettings();
}

void MainSceneController::Start() {
    LockMissingModes();
    // Selecting also saves, so opening the menu sets the stored level back to 0. The unlocked
    // level has its own key and is not affected.
    selectLevel(0);
    int unlocked = maxLevel();
    // The comparison is inclusive: a stored value of 2 opens items 0, 1 and 2, and with nothing
    // stored only item 0 is open.
    for (size_t i = 0; i < levelButtons.size(); ++i)
        if (levelButtons[i])
            if (auto* item = levelButtons[i]->GetComponent<levelItem>()) item->SetActive(static_cast<int>(i) <= unlocked);
    selectLevel(0);
}

// A mode whose scene is not built yet shows as locked rather than opening an empty scene.
void MainSceneController::LockMissingModes() {
    for (size_t i = 0; i < modeChoiseButtons.size(); ++i) {
        UISelectedButtton* tab = modeChoiseButtons[i].get();
        if (!tab) continue;
        bool open = ModeAvailable(static_cast<int>(i));
        if (engine::Button* b = tab->button()) b->interactable = open;
        for (engine::Transform* c : tab->transform().children())
            if (c->gameObject().name == "Lock") c->gameObject().SetActive(!open);
    }
}

void MainSceneController::Update() {
    // While the age panel is open Escape only closes it; the next press quits.
    if (engine::Input::GetKeyDown(SDLK_ESCAPE)) {
        if (isAgePanelActive)
            ExitClick();
        else
            QuitClick();
    }
}

void MainSceneController::OnEnable() {
    // The token is kept so that OnDisable can remove this listener; otherwise each re-enable would
    // add another one.
    if (!buttons.empty() && buttons[0]) exitToken_ = buttons[0]->onClick.AddListener(this, [this] { ExitClick(); });
}

void MainSceneController::OnDisable() {
    if (!buttons.empty() && buttons[0]) buttons[0]->onClick.RemoveListener(exitToken_);
}

void MainSceneController::LockedLevelClick(int index) {
    // The index counts from zero but the text from one: index 3 reads "Level 4 is locked: win
    // level 3 to open it".
    std::string text = "Level " + std::to_string(index + 1) + " is locked: win level " + std::to_string(index) +
                       " to open it";
    if (ToastMessage::Instance) ToastMessage::Instance->Send(text);
    else engine::Log::Info(text);
}

void MainSceneController::selectLevel(int index) {
    // Checked before the cast to size_t, which would turn a negative index into a huge one. With
    // no level buttons even index 0 stops here and the saved level stays as it was.
    if (index < 0 || index >= static_cast<int>(levelButtons.size())) {
        engine::Log::Warning("MainSceneController: no level button " + std::to_string(index));
        return;
    }
    for (auto& b : levelButtons)
        if (b)
            if (auto* item = b->GetComponent<levelItem>()) item->SetSelected(false);
    if (auto& b = levelButtons[static_cast<size_t>(index)])
        if (auto* item = b->GetComponent<levelItem>()) item->SetSelected(true);
    setCurrentLevel(index);
}

void MainSceneController::select(int index) {
    // Refused before anything changes, so the earlier choice and its panel stay in place.
    if (!ModeAvailable(index)) {
        engine::Log::Info("MainSceneController: mode " + std::to_string(index) + " is locked");
        return;
    }
    for (auto& tab : modeChoiseButtons)
        if (tab) tab->SetUnSelected();
    for (auto& m : menus)
        if (m) m->SetActive(false);
    auto i = static_cast<size_t>(index);
    if (i < modeChoiseButtons.size() && modeChoiseButtons[i]) modeChoiseButtons[i]->SetSelected();
    // Tabs and panels are separate lists that may differ in length, so each is checked on its own.
    if (i < menus.size() && menus[i]) menus[i]->SetActive(true);
    if (modeHint) modeHint->SetActive(false);
    // Only the first successful choice opens the age panel, since the shown flag is never cleared,
    // not even when the panel closes.
    if (!isNewItemPanelShown) ShowNewItemPanel();
    scene = index;
    isModeSelected = true;
}

void MainSceneController::Play() {
    if (!isModeSelected) {
        engine::Log::Info("Selected Level");
        return;
    }
    if (LoadSceneController::instance) LoadSceneController::instance->LoadSceneAsynce(scene + 1);
}

void MainSceneController::ShowNewItemPanel() {
    if (isNewItemPanelShown) return;
    if (AgePanel) AgePanel->SetActive(true);
    isNewItemPanelShown = true;
    isAgePanelActive = true;
}

void MainSceneController::ExitClick() {
    if (AgePanel) AgePanel->SetActive(false);
    isAgePanelActive = false;
}

void MainSceneController::AcceptPolicy() {
    if (ChosePolicy) ChosePolicy->SetActive(true);
}

void MainSceneController::ClosePolicy() {
    if (ChosePolicy) ChosePolicy->SetActive(false);
}

void MainSceneController::QuitClick() { engine::Application::Quit(); }
