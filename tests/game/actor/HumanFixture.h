#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/actor/HumanActorController.h"
#include "game/battle/BattleController.h"
#include "game/body/Balance.h"
#include "game/body/BodyPath.h"
#include "tests/support/PhysicsFixture.h"

// A battle with small hand-built human fighters: a root with the controller and an animator playing the
// "Human" controller (parameters only: no animation system runs), a round torso whose edge is exactly
// `kTorsoRadius` from its centre, arms with balances and hand and head points. No legs, so a jump only
// logs its error: tests count the jumps that way.
class HumanFixture : public PhysicsFixture {
protected:
    static constexpr float kTorsoHeight = 1.6f;
    static constexpr float kTorsoRadius = 0.5f;
    static constexpr const char* kNoLegs = "JumpUp without a lower leg body";

    BattleController* battle = nullptr;

    void SetUp() override { battle = Make("Battle")->AddComponent<BattleController>(); }

    engine::GameObject* Child(const std::string& name, engine::GameObject* parent, engine::Vec3 local = {}) {
        engine::GameObject* go = Make(name, &parent->transform());
        go->transform().SetLocalPosition(local);
        return go;
    }

    HumanActorController* MakeHuman(Team team, float x, bool enlist = true) {
        engine::GameObject* root = Make(team == Team::BlueTeam ? "Blue" : "Red");
        root->transform().SetPosition({x, 0, 0});
        engine::GameObject* body = Child("Body", root, {0, kTorsoHeight, 0});
        body->AddComponent<engine::CircleCollider2D>()->radius = kTorsoRadius;
        body->AddComponent<BodyPath>()->totalHealth = 300;
        auto* animator = root->AddComponent<engine::Animator>();
        animator->controller = engine::AssetRef<engine::AnimatorController>("Human");
        auto* h = root->AddComponent<HumanActorController>();
        h->anim = animator;
        h->bodyTransform = &body->transform();
        h->LeftHandPoint = &Arm("L", body)->transform();
        h->RightHanPoint = &Arm("R", body)->transform();
        h->headPoint = &Child("Point", Child("Head", root, {0, 2.3f, 0}))->transform();
        h->SetTeam(team);
        if (enlist) battle->addMember(h);
        return h;
    }

    // An upper arm with a balance, a hand, and the hand's point; returns the point.
    engine::GameObject* Arm(const std::string& side, engine::GameObject* body) {
        engine::GameObject* upper = Child(side + "UpperArm", body, {0, 0.1f, 0});
        upper->AddComponent<Balance>()->force = 6;
        engine::GameObject* hand = Child(side + "Hand", upper, {0, -0.6f, 0});
        return Child("Point", hand);
    }

    static engine::Transform& Torso(HumanActorController* h) { return *h->bodyTransform; }
    // Puts a fighter's torso so that its near edge is `gap` from `from`'s torso centre, on its right.
    static void PlaceRightOf(HumanActorController* h, HumanActorController* from, float gap) {
        float x = Torso(from).position().x + gap + kTorsoRadius;
        h->transform().SetPosition({x, 0, 0});
    }
    static bool Moving(HumanActorController* h) { return h->anim->GetBool("isMoving"); }
};
