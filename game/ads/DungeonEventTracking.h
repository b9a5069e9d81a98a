#pragma once
#include "game/ads/LevelEventTracking.h"

// A dungeon level's fights, reported under the current level number. A dungeon fight is won through the
// dungeon's own win event, so it listens to that one too.
class DungeonEventTracking : public LevelEventTracking {
    REFLECT_TYPE(DungeonEventTracking)
    std::string LevelName() const override;

protected:
    void Subscribe() override;
};
