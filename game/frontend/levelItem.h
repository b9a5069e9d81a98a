#pragma once
#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Button.h"

// One dungeon level button of the main menu: locked, unlocked or selected, told apart by the image's alpha
// and the lock icon.
class levelItem : public engine::Component {
    REFLECT_TYPE(levelItem)
    engine::Ref<engine::Button> thisButton;
    engine::Ref<engine::GameObject> lockIcon;
    engine::Ref<engine::GameObject> chosenMark;  // the frame of the selected level, if the button has one

    static constexpr float kSelectedAlpha = 1.0f;
    static constexpr float kUnlockedAlpha = 0.5f;
    static constexpr float kLockedAlpha = 0.2f;

    void SetActive(bool active);
    void SetSelected(bool selected);
    bool unlocked() const { return _active; }
    bool selected() const { return selected_; }

private:
    void Tint(float alpha);
    void ShowLock(bool on);
    bool _active = false;
    bool selected_ = false;
};
