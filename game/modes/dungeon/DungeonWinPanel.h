#pragma once
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"

// A panel whose button goes on to the next dungeon level; it goes away once pressed.
class DungeonWinPanel : public engine::Component {
    REFLECT_TYPE(DungeonWinPanel)
    void NextClick();
};
