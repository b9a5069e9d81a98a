/*
 * Passes the part's death to its pet through the virtual Dead, so an eagle or dragon runs its own
 * version.
 */
#include "game/actor/animals/PetBodyPath.h"

#include "game/actor/animals/PetController.h"

REFLECT(PetBodyPath, BodyPath) {}

void PetBodyPath::Dead() {
    if (auto* pet = dynamic_cast<PetController*>(controller.get())) pet->Dead();
}
