#pragma once
#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"

// Escape on a battle opens a small pause menu (resume, main menu, quit) and stops the game's clock; Escape
// again or Resume goes on at the speed it had. A clock already stopped by someone else stays stopped.
class PauseMenu : public engine::Component {
    REFLECT_TYPE(PauseMenu)
    engine::Ref<engine::GameObject> pausePanel;

    void Open();
    void ResumeClick();
    void MenuClick();
    void QuitClick();
    bool isOpen() const { return pausePanel && pausePanel->activeSelf(); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Close();
    float savedTimeScale_ = 1;
};
