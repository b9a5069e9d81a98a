#include "bench/BareWorld.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/body/Balance.h"

namespace {
// Box2D filters have 16 bits: layers 0..15 map onto them one to one.
uint16 Bit(int layer) { return static_cast<uint16>(1u << std::clamp(layer, 0, 15)); }

// The broad-phase proxy of a fixture child (Box2D keeps the id to itself): found by its box in the tree.
int32 ProxyOf(const b2BroadPhase& bp, const b2Fixture& f, int32 child) {
    struct Finder {
        const b2BroadPhase& bp;
        const b2Fixture& f;
        int32 child, found = b2_nullNode;
        bool QueryCallback(int32 id) {
            auto* p = static_cast<const b2FixtureProxy*>(bp.GetUserData(id));
            if (p->fixture != &f || p->childIndex != child) return true;
            found = id;
            return false;
        }
    } finder{bp, f, child};
    bp.Query(&finder, f.GetAABB(child));
    return finder.found;
}

// The fat box the game's broad phase keeps for a fixture child, given to the copy's proxy: Box2D widens a box
// by a margin and by the movement of the step that last moved it out of its old box, so a fresh proxy (the
// margin alone) would meet fewer or other pairs than the game's. The proxy is first moved far off, so that
// Box2D rebuilds it, then back with the movement that gives the same box.
void CopyFatBox(b2BroadPhase& to, int32 proxy, const b2AABB& tight, const b2AABB& fat) {
    const float r = b2_aabbExtension, k = b2_aabbMultiplier;
    b2Vec2 grown{std::max(fat.upperBound.x - tight.upperBound.x - r, 0.0f) - std::max(tight.lowerBound.x - r - fat.lowerBound.x, 0.0f),
                 std::max(fat.upperBound.y - tight.upperBound.y - r, 0.0f) - std::max(tight.lowerBound.y - r - fat.lowerBound.y, 0.0f)};
    b2AABB away = tight;
    away.lowerBound.x += 1e4f;
    away.upperBound.x += 1e4f;
    to.MoveProxy(proxy, away, b2Vec2_zero);
    to.MoveProxy(proxy, tight, (1.0f / k) * grown);
}
}  // namespace

BareWorld::BareWorld(engine::Engine& e, engine::PhysicsWorld& physics) {
    world.SetContinuousPhysics(physics.continuousPhysics());
    world.SetGravity(physics.world().GetGravity());
    velocityIterations = physics.settings().velocityIterations;
    positionIterations = physics.settings().positionIterations;
    for (b2Body* b = physics.world().GetBodyList(); b; b = b->GetNext()) copy_[b] = CloneBody(*b, physics);
    for (b2Joint* j = physics.world().GetJointList(); j; j = j->GetNext()) CloneJoint(*j);
    for (auto* bal : e.FindObjectsOfType<Balance>())
        if (bal->rb && bal->rb->body()) turns_.push_back({copy_[bal->rb->body()], bal->targetRotation, bal->force});
}

b2Body* BareWorld::CloneBody(const b2Body& b, engine::PhysicsWorld& physics) {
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
    def.awake = b.IsAwake();
    def.enabled = b.IsEnabled();
    b2Body* out = world.CreateBody(&def);
    const b2BroadPhase& from = physics.world().GetContactManager().m_broadPhase;
    // The copy's broad phase is its own; Box2D offers it read-only only.
    auto& to = const_cast<b2BroadPhase&>(world.GetContactManager().m_broadPhase);
    for (const b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) {
        // Each fixture on its collider's own layer (a held weapon's is not its hand's).
        int layer = engine::ContactRecorder::FixtureLayer(*f);
        uint16 mask = 0;
        for (int other = 0; other < 16; ++other)
            if (physics.LayersCollide(layer, other)) mask |= Bit(other);
        b2FixtureDef fd;
        fd.shape = f->GetShape();
        fd.density = f->GetDensity();
        fd.friction = f->GetFriction();
        fd.restitution = f->GetRestitution();
        fd.isSensor = f->IsSensor();
        fd.filter.categoryBits = Bit(layer);
        fd.filter.maskBits = mask;
        b2Fixture* made = out->CreateFixture(&fd);
        for (int32 child = 0; child < f->GetShape()->GetChildCount() && def.enabled; ++child) {
            int32 proxy = ProxyOf(from, *f, child), madeProxy = ProxyOf(to, *made, child);
            if (proxy != b2_nullNode && madeProxy != b2_nullNode)
                CopyFatBox(to, madeProxy, f->GetAABB(child), from.GetFatAABB(proxy));
        }
    }
    b2MassData md;
    b.GetMassData(&md);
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
