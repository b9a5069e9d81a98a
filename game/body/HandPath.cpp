#include "game/body/HandPath.h"

REFLECT(HandPath, LimbPath) {}

// A hand holding a weapon takes no damage; the human fighter tells which hands are bare.
void HandPath::TakeDamage(int dmg) {
    if (!controller) return;
    if (!controller->IsBareHanded()) return;
    BodyPath::TakeDamage(dmg);
}
