#include "game/actor/ActorController.h"

#include "engine/core/GameObject.h"

REFLECT(ActorController, engine::Component) {
    t.Field("currentTeam", &ActorController::currentTeam).Field("bodyTransform", &ActorController::bodyTransform);
}

void ActorController::SetTeam(Team current) {
    currentTeam = current;
    SetTeam(&transform(), current);
}

void ActorController::SetTeam(engine::Transform* targetTransform, Team targetTeam) {
    if (!targetTransform) return;
    engine::GameObject& go = targetTransform->gameObject();
    if (!go.activeInHierarchy()) return;
    go.SetLayer(targetTeam != Team::RedTeam ? TeamLayers::BlueBody : TeamLayers::RedBody);
    for (engine::Transform* child : targetTransform->children()) SetTeam(child, targetTeam);
}

void ActorController::PartiallyDead(BodyPath*) {}
