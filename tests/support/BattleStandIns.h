#pragma once
// Stand-ins for the battle-scene components that the battle controller reaches by a scene search record the
// calls they receive in one shared journal so tests can check their order. When the real class of one
// of these names joins the game, delete its stand-in here (the registry refuses two classes of one name).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Reflection.h"

namespace standins {
std::vector<std::string>& Journal();
}
