/*
 * Poses the holder's arms on equip, then sets the weapon's rotation and fire timing each frame.
 * Subclasses supply the angles through PoseFor and the shot through Shoot; the defaults are a zero
 * pose and an empty shot.
 */
#include "game/weapon/TwoHandGrip.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/actor/HumanActorAttack.h"
#include "game/actor/HumanActorController.h"
#include "game/body/Balance.h"

REFLECT(TwoHandGrip, WeaponController) {
    t.Field("shootpoint", &TwoHandGrip::shootpoint).Field("bullet", &TwoHandGrip::bullet);
}

TwoHandGrip::ArmPose TwoHandGrip::PoseFor(Team) const { return {0, 0, 0, 0}; }

void TwoHandGrip::OnBeginEquip(HumanActorController* controller) {
    WeaponController::OnBeginEquip(controller);
    if (!controller) return;
    ArmPose pose = PoseFor(controller->currentTeam);
    SetBalance(controller->RUpperHand.get(), pose.rUpper);
    SetBalance(controller->RLowerHand.get(), pose.rLower);
    SetBalance(controller->LUpperHand.get(), pose.lUpper);
    SetBalance(controller->LLowerHand.get(), pose.lLower);
    rotationOffset = controller->currentTeam == Team::BlueTeam ? 180.0f : 0.0f;
}

void TwoHandGrip::SetBalance(engine::GameObject* balance_object, float angle) {
    if (!balance_object) return;
    if (auto* old = balance_object->GetComponent<Balance>()) engine::Destroy(old);
    auto* balance = balance_object->AddComponent<Balance>();
    balance->force = kArmForce;
    balance->targetRotation = angle;
}

void TwoHandGrip::UpdateController() {
    if (!holder) return;
    float facing = holder->_directionInt() == 1 ? 180.0f : 0.0f;
    // The offset was fixed on equip from the team. For a blue holder it is 180, so direction 1
    // gives 180 - 180 = 0 and the other direction -180; for another team the results are 180 and
    // 0.
    transform().SetRotation(facing - rotationOffset);
    if (!HumanActorAttack::Is(holder->currentState.get())) return;
    deltaTime += engine::Time::deltaTime;
    // Time adds up only while attacking and is kept between attacks, so a broken-off wait resumes
    // where it stopped. Without a record the delay is 0.
    if (deltaTime > (wp ? wp->delay : 0.0f)) {
        Shoot();
        deltaTime = 0;
    }
}

void TwoHandGrip::Shoot() {}
