#pragma once
#include "game/ads/LevelEventTracking.h"

// The sandbox's fights, reported under the level "sanbox".
class SanboxEventTracking : public LevelEventTracking {
    REFLECT_TYPE(SanboxEventTracking)
    std::string LevelName() const override { return "sanbox"; }
};
