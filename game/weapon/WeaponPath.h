#pragma once
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "game/weapon/IWeaponeObject.h"

// A piece of a weapon: fighters do not mirror its sprite.
class WeaponPath : public engine::Component, public IWeaponeObject {
    REFLECT_TYPE(WeaponPath)
};
