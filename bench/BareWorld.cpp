/*
 * Builds a standalone Box2D copy of the engine's physics world and steps it by itself. The
 * constructor clones bodies first, then joints, then collects the balances, because the last two
 * look up their bodies in the map that the body pass fills. After that nothing is read from the
 * engine again: Step works from the stored balance targets and the copy's own state.
 */
#include "bench/BareWorld.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/body/Balance.h"

namespace {
// Box2D filters have 16 bits: layers 0..15 map onto them one to one.
uint16 Bit(int layer) { return static_cast<uint16>(1u << std::clamp(layer, 0, 15)); }
}  // namespace

BareWorld::BareWorld(engine::Engine& e, engine::PhysicsWorld& physics) {
    world.SetContinuousPhysics(physics.continuousPhysics());
    world.SetGravity(physics.world().GetGravity());
    velocityIterations = physics.settings().velocityIterations;
    positionIterations = physics.settings().positionIterations;
    std::map<const b2Body*, int> layer;
    for (auto* rb : e.FindObjectsOfType<engine::Rigidbody2D>())
        if (rb->body()) layer[rb->body()] = rb->gameObject().layer();
    // A body with no Rigidbody2D has no entry yet, so layer[b] inserts 0 and it is cloned on layer
    // 0.
    for (b2Body* b = physics.world().GetBodyList(); b; b = b->GetNext()) copy_[b] = CloneBody(*b, layer[b], physics);
    for (b2Joint* j = physics.world().GetJointList(); j; j = j->GetNext()) CloneJoint(*j);
    for (auto* bal : e.FindObjectsOfType<Balance>())
        if (bal->rb && bal->rb->body()) turns_.push_back({copy_[bal->rb->body()], bal->targetRotation, bal->force});
}

b2Body* BareWorld::CloneBody(const b2Body& b, int bodyLayer, engine::PhysicsWorld& physics) {
    b2BodyDef def;
    def.type = b.GetType();
    def.position = b.GetPosition();
    def.angle = b.GetAngle();
    def.linearVelocity = b.GetLinearVelocity();
    def.angularVelocity = b.GetAngularVelocity();
    def.linearDamping = b.GetLinearDamping();
    def.angularDamping = b.GetAngularDamping();
    def.gravityScale = b.GetGravityScale();
    def.bullet = b.IsBullet();
    def.fixedRotation = b.IsFixedRotation();
    def.allowSleep = b.IsSleepingAllowed();
    b2Body* out = world.CreateBody(&def);
    // Box2D needs each fixture's mask to hold the other's category. A layer 3 body that collides
    // with layers 0 and 3 gets category 8 and mask 1 + 8 = 9.
    uint16 mask = 0;
    for (int other = 0; other < 16; ++other)
        if (physics.LayersCollide(bodyLayer, other)) mask |= Bit(other);
    for (const b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) {
        b2FixtureDef fd;
        fd.shape = f->GetShape();
        fd.density = f->GetDensity();
        fd.friction = f->GetFriction();
        fd.restitution = f->GetRestitution();
        fd.isSensor = f->IsSensor();
        fd.filter.categoryBits = Bit(bodyLayer);
        fd.filter.maskBits = mask;
        out->CreateFixture(&fd);
    }
    b2MassData md;
    b.GetMassData(&md);
    // Has to come after the fixtures, since CreateFixture recomputes the mass from shape and
    // density and would overwrite the values copied here.
    if (def.type == b2_dynamicBody) out->SetMassData(&md);
    return out;
}

void BareWorld::CloneJoint(b2Joint& j) {
    if (j.GetType() == e_revoluteJoint) {
        auto& r = static_cast<b2RevoluteJoint&>(j);
        b2RevoluteJointDef def;
        def.bodyA = copy_[r.GetBodyA()];
        def.bodyB = copy_[r.GetBodyB()];
        def.localAnchorA = r.GetLocalAnchorA();
        def.localAnchorB = r.GetLocalAnchorB();
        // Copied rather than taken from the current pose: a joint bent by 0.4 rad when cloned
        // would otherwise count that as zero and its limits would shift by 0.4.
        def.referenceAngle = r.GetReferenceAngle();
        def.enableLimit = r.IsLimitEnabled();
        def.lowerAngle = r.GetLowerLimit();
        def.upperAngle = r.GetUpperLimit();
        def.enableMotor = r.IsMotorEnabled();
        def.motorSpeed = r.GetMotorSpeed();
        def.maxMotorTorque = r.GetMaxMotorTorque();
        def.collideConnected = r.GetCollideConnected();
        world.CreateJoint(&def);
    } else if (j.GetType() == e_wheelJoint) {
        auto& w = static_cast<b2WheelJoint&>(j);
        b2WheelJointDef def;
        def.bodyA = copy_[w.GetBodyA()];
        def.bodyB = copy_[w.GetBodyB()];
        def.localAnchorA = w.GetLocalAnchorA();
        def.localAnchorB = w.GetLocalAnchorB();
        def.localAxisA = w.GetLocalAxisA();
        def.enableMotor = w.IsMotorEnabled();
        def.motorSpeed = w.GetMotorSpeed();
        def.maxMotorTorque = w.GetMaxMotorTorque();
        def.stiffness = w.GetStiffness();
        def.damping = w.GetDamping();
        def.collideConnected = w.GetCollideConnected();
        world.CreateJoint(&def);
    }
}

void BareWorld::Step(float dt) {
    for (const Turn& t : turns_) {
        float current = t.body->GetAngle() * engine::kRad2Deg;
        // Covers a share force * dt of the remaining turn, capped at all of it so a strong balance
        // can't overshoot. With 30 degrees left, force 10 and dt 0.02 the share is 0.2, so 6
        // degrees in this step, or 300 degrees per second.
        float turn = Balance::ShortTurn(current, t.target) * std::min(1.0f, t.force * dt);
        t.body->SetAngularVelocity(turn * engine::kDeg2Rad / dt);
    }
    world.Step(dt, velocityIterations, positionIterations);
}
