#pragma once
#include "game/actor/MachineActorController.h"
#include "game/machine/MachineBody.h"

// The hull of a war machine, a ballista or a hwacha: its death destroys the machine.
class BalistaBody : public MachineBody<MachineActorController> {
    REFLECT_TYPE(BalistaBody)
};
