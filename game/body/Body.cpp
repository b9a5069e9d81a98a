/*
 * Sends a torso's death to KillFigure instead of detaching the part.
 */
#include "game/body/Body.h"

REFLECT(Body, BodyPath) {}

void Body::Dead() { KillFigure(bodyBalance); }
