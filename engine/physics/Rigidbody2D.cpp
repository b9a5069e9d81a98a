#include "engine/physics/Rigidbody2D.h"

#include "engine/core/ValueGuard.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsWorld.h"


namespace engine {

REFLECT(Rigidbody2D, Component) {
    t.Field("bodyType", &Rigidbody2D::bodyType)
        .Field("simulated", &Rigidbody2D::simulated)
        .Field("mass", &Rigidbody2D::mass)
        .AtLeast(0)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("drag", &Rigidbody2D::drag)
        .Field("angularDrag", &Rigidbody2D::angularDrag)
        .Field("freezeRotation", &Rigidbody2D::freezeRotation)
        .Field("isBullet", &Rigidbody2D::isBullet);
}

namespace {

constexpr float kMinMass = 1e-4f;
// A kinematic body moved further than this in one step is placed, not swept (a spawn, a reset).
constexpr float kKinematicSweep = 2.0f;
// How far a moved rotation may still be from its target when the step starts (Box2D turns a body at most a
// quarter turn per step).
constexpr float kTurnReachPerStep = 0.45f * kPi;

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

BodyPose PoseOf(const b2Body& b) { return {{b.GetPosition().x, b.GetPosition().y}, b.GetAngle() * kRad2Deg}; }

}  // namespace

Rigidbody2D::~Rigidbody2D() { DestroyBody(); }

void Rigidbody2D::OnEnable() {
    if (!PhysicsWorld::Exists()) return;
    PhysicsWorld::Get().Add(*this);
    CreateBody();
}

void Rigidbody2D::OnDisable() { DestroyBody(); }
void Rigidbody2D::OnDestroy() { DestroyBody(); }

void Rigidbody2D::CreateBody() {
    if (body_ || !PhysicsWorld::Exists()) return;
    b2BodyDef def;
    def.type = ToB2(bodyType);
    Vec2 p = transform().position().xy();
    def.position.Set(p.x, p.y);
    def.angle = transform().rotation() * kDeg2Rad;
    def.linearVelocity.Set(pendingVelocity_.x, pendingVelocity_.y);
    def.angularVelocity = pendingAngularVelocity_ * kDeg2Rad;
    def.enabled = simulated;
    def.bullet = isBullet;
    def.fixedRotation = freezeRotation;
    def.gravityScale = gravityScale;
    def.linearDamping = drag;
    def.angularDamping = angularDrag;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = PhysicsWorld::Get().world().CreateBody(&def);
    appliedType_ = bodyType;
    appliedSimulated_ = simulated;
    appliedBullet_ = isBullet;
    appliedFreeze_ = freezeRotation;
    appliedGravity_ = gravityScale;
    appliedDrag_ = drag;
    appliedAngularDrag_ = angularDrag;
    massDirty_ = true;
    transform().hasChanged = false;
    previous_ = current_ = PoseOf(*body_);
    PhysicsWorld::Get().BodiesChanged();
}

void Rigidbody2D::LeaveWorld() {
    if (!body_) return;
    pendingVelocity_ = {body_->GetLinearVelocity().x, body_->GetLinearVelocity().y};
    pendingAngularVelocity_ = body_->GetAngularVelocity() * kRad2Deg;
    moveRotation_.reset();
    restoreAngularVelocity_.reset();
    body_ = nullptr;
    wasInWorld_ = true;
}

void Rigidbody2D::EnterWorld() {
    if (!wasInWorld_) return;
    wasInWorld_ = false;
    CreateBody();
}

void Rigidbody2D::DestroyBody() {
    if (!body_) return;
    moveRotation_.reset();
    restoreAngularVelocity_.reset();
    if (PhysicsWorld::Exists()) {
        // Keep the motion for a body that comes back (disabled and enabled again).
        pendingVelocity_ = {body_->GetLinearVelocity().x, body_->GetLinearVelocity().y};
        pendingAngularVelocity_ = body_->GetAngularVelocity() * kRad2Deg;
        b2Body* b = body_;
        body_ = nullptr;
        PhysicsWorld::Get().world().DestroyBody(b);  // colliders and joints hear of it through the listener
        PhysicsWorld::Get().BodiesChanged();
    }
    body_ = nullptr;
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return pendingVelocity_;
    return {body_->GetLinearVelocity().x, body_->GetLinearVelocity().y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (!ValueGuard::Ok("Rigidbody2D.SetVelocity", v)) return;
    pendingVelocity_ = v;
    if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : pendingAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degPerSecond) {
    if (!ValueGuard::Ok("Rigidbody2D.SetAngularVelocity", degPerSecond)) return;
    pendingAngularVelocity_ = degPerSecond;
    if (body_) body_->SetAngularVelocity(degPerSecond * kDeg2Rad);
}

void Rigidbody2D::AddForce(Vec2 f, ForceMode2D mode) {
    if (!ValueGuard::Ok("Rigidbody2D.AddForce", f, ValueGuard::kMaxForce)) return;
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter({f.x, f.y}, true);
    else
        body_->ApplyForceToCenter({f.x, f.y}, true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 f, Vec2 p, ForceMode2D mode) {
    if (!ValueGuard::Ok("Rigidbody2D.AddForceAtPosition", f, ValueGuard::kMaxForce) || !ValueGuard::Ok("Rigidbody2D.AddForceAtPosition", p)) return;
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulse({f.x, f.y}, {p.x, p.y}, true);
    else
        body_->ApplyForce({f.x, f.y}, {p.x, p.y}, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!ValueGuard::Ok("Rigidbody2D.AddTorque", torque, ValueGuard::kMaxForce)) return;
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

void Rigidbody2D::MoveRotation(float deg) {
    if (!ValueGuard::Ok("Rigidbody2D.MoveRotation", deg, 1e9f)) return;
    moveHinge_ = nullptr;
    if (bodyType == RigidbodyType2D::Dynamic) {
        moveRotation_ = deg;
        return;
    }
    // Kinematic and static bodies follow their transform.
    transform().SetRotation(deg);
}

void Rigidbody2D::MoveRotationAbout(float deg, Joint2D& hinge) {
    MoveRotation(deg);
    if (moveRotation_) moveHinge_ = &hinge;
}

Vec2 Rigidbody2D::position() const {
    if (!body_) return transform().position().xy();
    return {body_->GetPosition().x, body_->GetPosition().y};
}

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRad2Deg : transform().rotation(); }

Vec2 Rigidbody2D::worldCenterOfMass() const {
    if (!body_) return position();
    return {body_->GetWorldCenter().x, body_->GetWorldCenter().y};
}

// ---- step ----------------------------------------------------------------------------------------------

void Rigidbody2D::SyncBeforeStep(float dt) {
    if (!body_) return;
    if (destroyQueued() || gameObject().destroyQueued()) {
        DestroyBody();  // a removal waiting for the frame's end takes no further part
        return;
    }
    ApplySettings();
    // Only a pose moved by code, or one the body follows, goes to Box2D.
    if (transform().hasChanged || bodyType != RigidbodyType2D::Dynamic || !simulated) PushPose(dt);
}

void Rigidbody2D::ApplySettings() {
    if (appliedType_ != bodyType) {
        body_->SetType(ToB2(bodyType));
        appliedType_ = bodyType;
        massDirty_ = true;
    }
    if (appliedSimulated_ != simulated) body_->SetEnabled(appliedSimulated_ = simulated);
    if (appliedBullet_ != isBullet) body_->SetBullet(appliedBullet_ = isBullet);
    if (appliedFreeze_ != freezeRotation) {
        body_->SetFixedRotation(appliedFreeze_ = freezeRotation);
        massDirty_ = true;
    }
    if (appliedGravity_ != gravityScale) body_->SetGravityScale(appliedGravity_ = gravityScale);
    if (appliedDrag_ != drag) body_->SetLinearDamping(appliedDrag_ = drag);
    if (appliedAngularDrag_ != angularDrag) body_->SetAngularDamping(appliedAngularDrag_ = angularDrag);
    if (appliedMass_ != mass) massDirty_ = true;
}

void Rigidbody2D::PushPose(float dt) {
    Transform& t = transform();
    Vec2 p = t.position().xy();
    b2Vec2 bp = body_->GetPosition();
    // Compare by direction, since the body's angle is unwrapped.
    float turn = std::remainder(t.rotation() * kDeg2Rad - body_->GetAngle(), 2 * kPi);
    b2Vec2 move(p.x - bp.x, p.y - bp.y);
    bool kinematic = bodyType == RigidbodyType2D::Kinematic && simulated;
    if (kinematic && move.LengthSquared() <= kKinematicSweep * kKinematicSweep) {
        // Moved through velocity over the step, so that what it meets is pushed rather than overlapped.
        body_->SetLinearVelocity((1.0f / dt) * move);
        body_->SetAngularVelocity(turn / dt);
    } else if (move.LengthSquared() > 1e-12f || std::fabs(turn) > 1e-6f) {
        body_->SetTransform({p.x, p.y}, body_->GetAngle() + turn);
        if (kinematic) {
            body_->SetLinearVelocity({0, 0});
            body_->SetAngularVelocity(0);
        }
        if (t.hasChanged) previous_ = current_ = PoseOf(*body_);  // a teleport is not drawn as motion
    }
    t.hasChanged = false;
}

void Rigidbody2D::ApplyMass() {
    massDirty_ = false;
    appliedMass_ = mass;
    if (body_->GetType() != b2_dynamicBody) return;
    float m = std::max(mass, kMinMass);
    body_->ResetMassData();  // mass, centre and inertia from the fixtures' densities
    b2MassData md;
    body_->GetMassData(&md);
    float c2 = b2Dot(md.center, md.center);
    float centralI = md.mass > 0 ? (md.I - md.mass * c2) * (m / md.mass) : 0.0f;
    md.mass = m;
    md.I = centralI + m * c2;
    body_->SetMassData(&md);
}

void Rigidbody2D::Prepare(float dt) {
    if (massDirty_) ApplyMass();
    if (!moveRotation_) return;
    float target = *moveRotation_ * kDeg2Rad;
    moveRotation_.reset();
    Joint2D* hinge = moveHinge_.get();
    moveHinge_ = nullptr;
    if (body_->GetType() != b2_dynamicBody || !body_->IsEnabled()) return;
    if (hinge && hinge->joint()) {
        SwingAbout(*hinge->joint(), target, dt);
        return;
    }
    restoreAngularVelocity_ = body_->GetAngularVelocity();
    // Box2D turns a body at most a quarter turn per step: place it within reach of the target first.
    float reach = kTurnReachPerStep;
    float gap = target - body_->GetAngle();
    if (std::fabs(gap) > reach) body_->SetTransform(body_->GetPosition(), target - std::copysign(reach, gap));
    // Box2D damps angular velocity by 1 / (1 + dt * damping) before integrating; undo that in advance.
    moveVelocity_ = (target - body_->GetAngle()) / dt;
    moveDt_ = dt;
    body_->SetAwake(true);
    body_->SetAngularVelocity(moveVelocity_ * (1.0f + dt * body_->GetAngularDamping()));
}

// Turns about the hinge point and moves the centre with it, starting from where the other body carries that
// point this step (parents are prepared first, so a parent's own turn is already in its velocity).
void Rigidbody2D::SwingAbout(b2Joint& hinge, float target, float dt) {
    bool ownIsB = hinge.GetBodyB() == body_;
    b2Vec2 pivot = ownIsB ? hinge.GetAnchorB() : hinge.GetAnchorA();
    const b2Body* carrier = ownIsB ? hinge.GetBodyA() : hinge.GetBodyB();
    float reach = kTurnReachPerStep;
    float gap = target - body_->GetAngle();
    if (std::fabs(gap) > reach) {
        b2Rot turn(gap - std::copysign(reach, gap));
        b2Vec2 origin = pivot + b2Mul(turn, body_->GetPosition() - pivot);
        body_->SetTransform(origin, target - std::copysign(reach, gap));
    }
    float spin = (target - body_->GetAngle()) / dt;
    b2Vec2 arm = body_->GetWorldCenter() - pivot;
    b2Vec2 velocity = carrier->GetLinearVelocityFromWorldPoint(pivot) + b2Cross(spin, arm);
    // Box2D damps both velocities before integrating; undo that in advance.
    body_->SetAwake(true);
    body_->SetAngularVelocity(spin * (1.0f + dt * body_->GetAngularDamping()));
    body_->SetLinearVelocity((1.0f + dt * body_->GetLinearDamping()) * velocity);
}

// The body keeps its own spin plus whatever contacts and joints added during the turn, so a hard hit
// still tips a balanced part; the balance then closes the gap again on the following steps.
void Rigidbody2D::Finish() {
    float pushed = body_->GetAngularVelocity() - moveVelocity_;
    // The returned spin is damped like any other, so a balanced part that was knocked settles down.
    float own = *restoreAngularVelocity_ / (1.0f + moveDt_ * body_->GetAngularDamping());
    body_->SetAngularVelocity(own + pushed);
    restoreAngularVelocity_.reset();
}

void Rigidbody2D::WriteBack() {
    if (!body_) return;
    previous_ = current_;
    current_ = PoseOf(*body_);
    if (body_->GetType() == b2_dynamicBody && body_->IsEnabled())
        transform().SetWorldPose(current_.position, current_.rotation, false);
}

void Rigidbody2D::UpdateDepth() {
    depth_ = 0;
    for (Transform* t = transform().parent(); t; t = t->parent()) ++depth_;
    hierarchySeen_ = transform().hierarchyVersion();
}

}  // namespace engine
