/*
 * Registers the type with BodyPath as its reflected base, not the MachineBody template between
 * them.
 */
#include "game/machine/TrebuchetBody.h"

REFLECT(TrebuchetBody, BodyPath) {}
