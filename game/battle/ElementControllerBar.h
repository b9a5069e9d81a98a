#pragma once
#include <vector>

#include "game/Singleton.h"
#include "game/frontend/UISelectedButtton.h"

// The category bar: button i shows category i in the item list; the first category opens.
class ElementControllerBar : public Singleton<ElementControllerBar> {
    REFLECT_TYPE(ElementControllerBar)
    std::vector<engine::Ref<UISelectedButtton>> selectedButtons;

    void Select(int index);

protected:
    void Start() override;
};
