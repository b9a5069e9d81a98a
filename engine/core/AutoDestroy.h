#pragma once
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"

namespace engine {

// Removes its object a set time after it appears: one-shot effects, debris.
class AutoDestroy : public Component {
    REFLECT_TYPE(AutoDestroy)
    float seconds = 3;

protected:
    void Start() override;
};

}  // namespace engine
