#pragma once
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"

// Each time its object shows, moves it after its siblings, so it draws over them and takes their taps: a
// mode scene adds its own pieces (purses, the front-line bar, tower health) to the battle canvas after the
// end screen, which would otherwise draw over that screen's banner.
class BringToFront : public engine::Component {
    REFLECT_TYPE(BringToFront)

protected:
    void OnEnable() override;
};
