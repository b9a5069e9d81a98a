#pragma once
#include <box2d/box2d.h>

#include <map>
#include <vector>

namespace engine {
class Engine;
class PhysicsWorld;
}  // namespace engine

// Every body, fixture and joint of the engine's world copied into a plain b2World, with the layer matrix as
// fixture filters (each fixture on its collider's layer), the bodies' sleep, the broad phase's fat boxes and
// the balances as direct angular velocities: what the same world costs in Box2D alone.
class BareWorld {
public:
    BareWorld(engine::Engine& e, engine::PhysicsWorld& physics);
    void Step(float dt);

    b2World world{{0, -9.81f}};
    int velocityIterations = 8, positionIterations = 3;

private:
    struct Turn {
        b2Body* body;
        float target, force;
    };
    b2Body* CloneBody(const b2Body& b, engine::PhysicsWorld& physics);
    void CloneJoint(b2Joint& j);

    std::map<const b2Body*, b2Body*> copy_;
    std::vector<Turn> turns_;
};
