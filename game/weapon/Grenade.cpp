/*
 * Throws toward the holder's facing side, or toward 1 without a holder, and ignores aiming.
 */
#include "game/weapon/Grenade.h"

#include "game/actor/HumanActorController.h"

REFLECT(Grenade, Throw) {}

void Grenade::Throww() { ThrowOne(holder ? static_cast<float>(holder->_directionInt()) : 1.0f, false, kFuse); }

void Grenade::SetWeaponeDirection(float) {}
