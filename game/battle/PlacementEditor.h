#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Reflection.h"

// The player's hands on the placement history: Ctrl+Z undoes, Ctrl+Y (or Ctrl+Shift+Z) redoes, a right
// click or a long press on a placed unit or pick-up removes it. Works before and during the fight.
class PlacementEditor : public engine::Component {
    REFLECT_TYPE(PlacementEditor)
public:
    float longPress = 0.5f;     // real seconds a still finger must hold
    float stillPixels = 12.0f;  // how far it may wander meanwhile

protected:
    void Update() override;

private:
    void Keys();
    void RightClicks();
    void LongPress();
    static void RemoveAtScreen(engine::Vec2 screen);

    struct Press {
        engine::Vec2 at;
        double since = 0;
        bool done = false;
    };
    std::optional<Press> press_;
};
