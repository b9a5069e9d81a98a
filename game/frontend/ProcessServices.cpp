/*
 * Instantiates the services template unless the static built_ still refers to an earlier copy.
 */
#include "game/frontend/ProcessServices.h"

REFLECT(ProcessServices, engine::Component) { t.Field("services", &ProcessServices::services); }

void ProcessServices::Awake() {
    if (built_) return;
    built_.Reset(engine::Instantiate(services.get()));
}
