/*
 * Queues its game object for removal when it starts, due after the reflected delay.
 */
#include "engine/core/AutoDestroy.h"

#include "engine/core/Engine.h"

namespace engine {

REFLECT(AutoDestroy, Component) { t.Field("seconds", &AutoDestroy::seconds); }

void AutoDestroy::Start() { Destroy(&gameObject(), seconds); }

}  // namespace engine
