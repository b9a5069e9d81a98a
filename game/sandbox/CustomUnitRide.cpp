/*
 * Destroys its own object on the first update that finds the rider gone.
 */
#include "game/sandbox/CustomUnitRide.h"

#include "engine/core/Engine.h"

REFLECT(CustomUnitRide, engine::Component) { t.Field("rider", &CustomUnitRide::rider); }

void CustomUnitRide::Update() {
    if (!rider) engine::Destroy(&gameObject());
}
