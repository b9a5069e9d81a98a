/*
 * On start, passes this controller to the Init of every body part found beneath it.
 */
#include "game/actor/DummyActorController.h"

#include "engine/core/GameObject.h"
#include "game/body/BodyPath.h"

REFLECT(DummyActorController, ActorController) {}

void DummyActorController::Start() {
    for (BodyPath* part : gameObject().GetComponentsInChildren<BodyPath>()) part->Init(this);
}
