#pragma once
#include "game/actor/LazerActorController.h"

// The toilet monster's states. Waiting and locomotion do nothing: the monster fights where it stands.
class ZubrikActorState : public LazerActorState {};

class ZubrikActorWaiting : public ZubrikActorState {
public:
    Kind kind() const override { return Kind::Waiting; }
};

class ZubrikActorLocomotion : public ZubrikActorState {
public:
    Kind kind() const override { return Kind::Locomotion; }
};

// Fires a beam `attackDelay` seconds after it was entered, and again every `attackDelay` seconds.
class ZubrikActorAttack : public ZubrikActorState {
public:
    Kind kind() const override { return Kind::Attack; }
    void UpdateState(LazerActorController* controller) override { controller->AttackTick(attackdelta); }

private:
    float attackdelta = 0;
};
