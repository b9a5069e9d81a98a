#pragma once
#include "engine/core/GameObject.h"
#include "game/frontend/UISelectedButtton.h"

// A category button that dungeon levels can lock.
class CategoriesSelectedButton : public UISelectedButtton {
    REFLECT_TYPE(CategoriesSelectedButton)
    engine::Ref<engine::GameObject> lockIcon;

    // Interactable exactly when unlocked; the lock icon shows exactly when locked.
    void SetLocked(bool isLocked);
};
