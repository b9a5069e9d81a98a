#pragma once
#include "game/machine/MachineBody.h"
#include "game/machine/TrebuchetController.h"

// The frame of a trebuchet: its death destroys the trebuchet.
class TrebuchetBody : public MachineBody<TrebuchetController> {
    REFLECT_TYPE(TrebuchetBody)
};
