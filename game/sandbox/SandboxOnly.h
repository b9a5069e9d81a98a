#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Panels of the sandbox alone (layouts, units): the dungeon and endless war lay out their own armies.
// Outside the sandbox the panel's buttons hide and the component stops; true in the sandbox.
bool SandboxOnly(engine::Component& panel, const std::vector<engine::Ref<engine::GameObject>>& buttons);
