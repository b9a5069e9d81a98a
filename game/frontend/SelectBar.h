#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Reflection.h"
#include "game/frontend/UIWeaponItem.h"

// The alternative item strip: each time it shows (outside endless war) it presses its first entry.
class SelectBar : public engine::Component {
    REFLECT_TYPE(SelectBar)
    engine::Color selectedColor{1, 1, 1, 1};
    engine::Color nonSelect{1, 1, 1, 1};
    std::vector<engine::Ref<UIWeaponItem>> items;

    void Select(int index);

protected:
    void OnEnable() override;

private:
    engine::Ref<engine::Transform> childHolder;
};
