#pragma once
#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"

// Marks a panel that takes the player's attention while it shows (settings, pause, layouts, prompts, an
// advertisement): hints that point at the screen behind it step aside until it closes.
class ModalPanel : public engine::Component {
    REFLECT_TYPE(ModalPanel)

    // A marked panel is showing somewhere in the loaded scenes.
    static bool AnyOpen();
};
