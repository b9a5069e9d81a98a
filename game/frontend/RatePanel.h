#pragma once
#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"

// The rating prompt: offered after a sandbox win once more than seven minutes of play have gathered since
// it last showed, until the player has opened the store page.
class RatePanel : public engine::Component {
    REFLECT_TYPE(RatePanel)
    static constexpr float kPlaySeconds = 420;
    engine::Ref<engine::GameObject> showPanel;

    void ShowPanel();
    void RateClick();
    void LaterClick();
    // Play time gathered since the prompt last showed.
    float deltatime = 0;

protected:
    void Start() override;
    void Update() override;

private:
    bool waiting = false;
};
