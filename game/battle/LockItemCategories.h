#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "game/GameTypes.h"
#include "game/frontend/CategoriesSelectedButton.h"

// Leaves only some item categories usable (dungeon levels). Buttons are indexed by ItemCategories value.
class LockItemCategories : public engine::Component {
    REFLECT_TYPE(LockItemCategories)
    std::vector<engine::Ref<CategoriesSelectedButton>> categoriesButtons;

    // Locks every button, then unlocks those of the listed categories.
    void SetLock(const std::vector<ItemCategories>& lockCategories);
};
