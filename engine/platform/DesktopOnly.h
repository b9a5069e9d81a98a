#pragma once
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"

namespace engine {

// Hides its object where it has no meaning: a Quit button in the browser build, where a page cannot close
// itself.
class DesktopOnly : public Component {
    REFLECT_TYPE(DesktopOnly)

protected:
    void Awake() override;
};

}  // namespace engine
