/*
 * Gives the titan one class per state kind, each reporting its own kind. Attack alone adds
 * per-frame work, and its timer is a member, so a newly created attack state counts from 0.
 */
#pragma once
#include "game/actor/LazerActorController.h"

// The titan's states; they behave as the toilet monster's.
class TitanActorState : public LazerActorState {};

class TitanActorWating : public TitanActorState {
public:
    Kind kind() const override { return Kind::Waiting; }
};

class TitanActorLocomotion : public TitanActorState {
public:
    Kind kind() const override { return Kind::Locomotion; }
};

class TitanActocAttack : public TitanActorState {
public:
    Kind kind() const override { return Kind::Attack; }
    void UpdateState(LazerActorController* controller) override { controller->AttackTick(attackdelta); }

private:
    float attackdelta = 0;
};
