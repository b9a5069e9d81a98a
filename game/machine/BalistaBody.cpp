/*
 * Registers the hull under BodyPath, with no fields of its own.
 */
#include "game/machine/BalistaBody.h"

REFLECT(BalistaBody, BodyPath) {}
