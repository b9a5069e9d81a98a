#pragma once
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"

// The double-speed button. The speed stays for the rest of the run, later scenes included.
class GameSpeedControler : public engine::Component {
    REFLECT_TYPE(GameSpeedControler)
    static constexpr float kFastScale = 2;

    void SpeedupClick();
};
