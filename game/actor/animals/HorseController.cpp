#include "game/actor/animals/HorseController.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/ConstantForce2D.h"
#include "game/actor/HumanActorController.h"
#include "game/body/Balance.h"
#include "game/body/BodyPath.h"

REFLECT(HorseController, RiseAnimals) {
    t.Field("currentAnims", &HorseController::currentAnims)
        .Field("pickUp", &HorseController::pickUp)
        .Field("bodyTransforms", &HorseController::bodyTransforms)
        .Field("LeftBody", &HorseController::LeftBody)
        .Field("RightBody", &HorseController::RightBody)
        .Field("foots", &HorseController::foots)
        .Field("flipPaths", &HorseController::flipPaths)
        .Field("currentDirection", &HorseController::currentDirection);
    t.Method("SetTeam", &HorseController::SetTeam);
}

// The horse's body goes on its side's layer whichever template was placed (endless war places the other one), so
// its rider's legs pass through it; the pick-up keeps its own layer, which every body touches.
void HorseController::SetTeam(Team team) {
    if (pickUp) pickUp->currentTeam = team;
    SetBodyLayer(transform(), team == Team::RedTeam ? TeamLayers::RedBody : TeamLayers::BlueBody);
    SetDirection(team == Team::BlueTeam ? 1.0f : -1.0f);
}

void HorseController::SetBodyLayer(engine::Transform& t, int layer) {
    if (t.gameObject().GetComponent<PickUpItem>()) return;
    t.gameObject().SetLayer(layer);
    for (engine::Transform* child : t.children()) SetBodyLayer(*child, layer);
}

// The art faces left: facing right mirrors the horse and shows the left-hand hooves.
void HorseController::SetDirection(float dir) {
    if (Sign(currentDirection) == Sign(dir)) return;
    currentDirection = dir;
    int s = -Sign(dir);
    if (s == 0) return;
    for (auto& t : bodyTransforms) {
        if (!t) continue;
        engine::Vec3 scale = t->localScale();
        t->SetLocalScale({static_cast<float>(s) * std::fabs(scale.x), scale.y, scale.z});
    }
    for (auto& foot : foots)
        if (foot) foot->SetImg(s);
    if (holder && LeftBody) holder->SetPos(LeftBody.get());
}

void HorseController::ApplyToActor(HumanActorController* controller) {
    if (!controller || !LeftBody) return;
    controller->SetAllKnematic(LeftBody.get());
    StartCoroutine(Activate());
    holder = controller;
}

engine::Routine HorseController::Activate() {
    co_await engine::Wait(kActivation);
    actived = true;
}

// The first second after mounting the horse settles and ignores its rider.
void HorseController::Update() {
    if (dead_) return;
    if (actived && !holder) {
        actived = false;
        Die();
        return;
    }
    if (!holder || !actived) return;
    SetDirection(holder->_direction);
    if (!currentAnims) return;
    currentAnims->SetBool("isMoving", holder->anim && holder->anim->GetBool("isMoving"));
    currentAnims->SetFloat("direction", holder->_direction);
}

void HorseController::Die() {
    dead_ = true;
    for (auto* balance : GetComponentsInChildren<Balance>(true)) engine::Destroy(balance);
    // Without its rider it charges nobody: its hooves hurt no more.
    for (auto* hooves : GetComponentsInChildren<BodyPath>(true)) engine::Destroy(hooves);
    // Without its animation the walk's push would keep the body going.
    if (currentAnims) engine::Destroy(currentAnims.get());
    for (auto* push : GetComponentsInChildren<engine::ConstantForce2D>(true)) push->force = {};
    engine::Destroy(&gameObject(), kRemoveDelay);
}
