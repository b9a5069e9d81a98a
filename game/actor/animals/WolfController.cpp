/*
 * Registers the wolf with no fields of its own; its behaviour is PetController's.
 */
#include "game/actor/animals/WolfController.h"

REFLECT(WolfController, PetController) {}
