/*
 * Registers the mount base and gives its two hooks empty bodies, so a derived mount overrides what
 * it needs.
 */
#include "game/actor/RiseAnimals.h"

#include "game/actor/HumanActorController.h"

REFLECT(RiseAnimals, engine::Component) {
    t.Field("ShitdownPoint", &RiseAnimals::ShitdownPoint);
    t.Method("SetTeam", &RiseAnimals::SetTeam);
}

void RiseAnimals::ApplyToActor(HumanActorController*) {}

void RiseAnimals::SetTeam(Team) {}
