#pragma once
#include <memory>

#include "engine/physics/PhysicsWorld.h"
#include "tests/support/EngineFixture.h"

// A fresh engine with a physics world (content/physics.json) per test.
class PhysicsFixture : public EngineFixture {
protected:
    PhysicsFixture() : physics_(std::make_unique<engine::PhysicsWorld>(engine())) {}
    ~PhysicsFixture() override {
        // Bodies go with the objects while the world still exists.
        engine_.reset();
        physics_.reset();
    }

    engine::PhysicsWorld& physics() { return *physics_; }
    // Runs whole frames until `steps` more fixed steps have run.
    void Steps(int steps) {
        float until = engine::Time::fixedTime + steps * engine::Time::fixedDeltaTime - 1e-4f;
        while (engine::Time::fixedTime < until) engine_->Frame(engine::Time::fixedDeltaTime);
    }

    std::unique_ptr<engine::PhysicsWorld> physics_;
};
