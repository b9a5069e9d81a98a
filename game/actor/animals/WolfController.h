#pragma once
#include "game/actor/animals/PetController.h"

// The wolf: a plain pet.
class WolfController : public PetController {
    REFLECT_TYPE(WolfController)
};
