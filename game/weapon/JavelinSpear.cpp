/*
 * Throws three javelins in one call, all with the holder's facing, or 1 without a holder.
 */
#include "game/weapon/JavelinSpear.h"

#include "game/actor/HumanActorController.h"

REFLECT(JavelinSpear, Throw) {}

void JavelinSpear::Throww() {
    float facing = holder ? static_cast<float>(holder->_directionInt()) : 1.0f;
    for (int i = 0; i < kPerThrow; ++i) ThrowOne(facing, false, kLifetime);
}

void JavelinSpear::SetWeaponeDirection(float) {}
