#pragma once
#include <string>

#include "engine/data/Reflection.h"

// Reports a pop-up's appearance ("ui_appear") each time its panel is enabled.
class PopopShowEvent : public engine::Component {
    REFLECT_TYPE(PopopShowEvent)
    std::string popupName;

protected:
    void OnEnable() override;
};
