#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflection.h"
#include "game/GameTypes.h"

class HumanActorController;

// Base of every mount: an animal lying on the field until a human fighter touches it, then carrying that
// fighter. A mount is no combatant: it is in no roster and nobody targets it.
class RiseAnimals : public engine::Component {
    REFLECT_TYPE(RiseAnimals)
    engine::Ref<engine::Transform> ShitdownPoint;  // carried; not read
    engine::Ref<HumanActorController> holder;

    // Seats the fighter; a plain mount does nothing.
    virtual void ApplyToActor(HumanActorController* controller);
    // Told by the spawner which side it was placed for; a plain mount does nothing.
    virtual void SetTeam(Team currentTeam);
};
