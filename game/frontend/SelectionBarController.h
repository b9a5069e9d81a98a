#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"

// A tab bar: each button has a "thumb" image tinted when its tab is chosen, and one panel per button.
// Opening the bar shows no panel until a tab is chosen.
class SelectionBarController : public engine::Component {
    REFLECT_TYPE(SelectionBarController)
    engine::Color selectedColor{1, 0.71f, 0.24f, 1};
    engine::Color nonSelect{0.29f, 0.33f, 0.41f, 1};
    std::vector<engine::Ref<engine::GameObject>> barButtons;
    std::vector<engine::Ref<engine::GameObject>> showBars;

    void Select(int index);

protected:
    void OnEnable() override;

private:
    void ResetAll();
};
