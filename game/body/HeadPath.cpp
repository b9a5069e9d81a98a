/*
 * Hands death to KillFigure with the head's balances, without calling BodyPath::Dead itself.
 */
#include "game/body/HeadPath.h"

REFLECT(HeadPath, BodyPath) {}

void HeadPath::Dead() { KillFigure(bodyBalance); }
