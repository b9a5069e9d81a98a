#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflection.h"
#include "game/GameTypes.h"

class BodyPath;

// Base of every combatant: its side and the part whose position stands for the whole figure.
class ActorController : public engine::Component {
    REFLECT_TYPE(ActorController)
    Team currentTeam = Team::RedTeam;
    // The reference part (the torso for figures): target search, facing and distance checks use it.
    engine::Ref<engine::Transform> bodyTransform;

    // Stores the side, then moves the combatant's active hierarchy to that side's body layer.
    void SetTeam(Team current);
    // Layer 7 for blue, 6 for red, on every active object under `targetTransform` (itself included).
    static void SetTeam(engine::Transform* targetTransform, Team targetTeam);

    // Told by a limb that died; combatants that care override it.
    virtual void PartiallyDead(BodyPath* path);
    // Whether a hit on one of its hands counts: only a fighter fighting with bare hands is hurt there.
    virtual bool IsBareHanded() const { return false; }
};
