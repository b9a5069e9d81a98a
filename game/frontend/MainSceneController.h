#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Button.h"
#include "game/frontend/UISelectedButtton.h"

// The main menu: mode tabs with a panel each, the dungeon level buttons, the age and policy panels, Play.
// Tab i plays scene i + 1; a tab whose scene is not in the build list shows its lock and cannot be chosen.
class MainSceneController : public engine::Component {
    REFLECT_TYPE(MainSceneController)
    static constexpr const char* UNLOCKEDLEVEL = "largestLevel";

    std::vector<engine::Ref<engine::Button>> buttons;  // buttons[0] closes the age panel
    std::vector<engine::Ref<engine::GameObject>> menus;
    std::vector<engine::Ref<engine::GameObject>> levelButtons;
    std::vector<engine::Ref<UISelectedButtton>> modeChoiseButtons;
    engine::Ref<engine::GameObject> AgePanel;
    engine::Ref<engine::GameObject> ChosePolicy;
    engine::Ref<engine::GameObject> modeHint;  // shown until a mode is chosen

    static int currentLevel();
    static void setCurrentLevel(int level);
    static int maxLevel();

    void select(int index);
    void selectLevel(int index);
    // A tap on a locked level: it cannot be chosen, and a message says how it opens.
    void LockedLevelClick(int index);
    void Play();
    void ShowNewItemPanel();
    void ExitClick();
    void AcceptPolicy();
    void ClosePolicy();
    // Quits the program (the menu's Quit button, Escape on the menu).
    void QuitClick();

    // Whether mode tab `index` has a scene to play.
    static bool ModeAvailable(int index);
    int selectedMode() const { return isModeSelected ? scene : -1; }
    bool agePanelActive() const { return isAgePanelActive; }

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr const char* LEVEL = "level";
    void LockMissingModes();

    bool isNewItemPanelShown = false;
    bool isAgePanelActive = false;
    bool isModeSelected = false;
    int scene = 0;
    engine::EventToken exitToken_{};
};
