#pragma once
#include "game/actor/ActorController.h"

// A combatant that stands where it was placed and never attacks: a target to try weapons on, and the
// simplest figure for physics and balance checks. It owns its parts like every fighter does.
class DummyActorController : public ActorController {
    REFLECT_TYPE(DummyActorController)

protected:
    void Start() override;
};
