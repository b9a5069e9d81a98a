/*
 * Registers the sandbox tracker, whose reporting is inherited from LevelEventTracking.
 */
#include "game/ads/SanboxEventTracking.h"

REFLECT(SanboxEventTracking, LevelEventTracking) {}
