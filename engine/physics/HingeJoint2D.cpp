/*
 * Builds a Box2D revolute joint from the component's fields and afterwards keeps it up to date.
 * Joint2D calls Create when the joint is made and Apply on later syncs while the same bodies are
 * joined. Both turn degrees into radians, and applied_ remembers what the joint was last given.
 */
#include "engine/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace engine {

REFLECT(HingeJoint2D, Joint2D) {
    t.Field("useLimits", &HingeJoint2D::useLimits)
        .Field("lowerAngle", &HingeJoint2D::lowerAngle)
        .Field("upperAngle", &HingeJoint2D::upperAngle)
        .Field("useMotor", &HingeJoint2D::useMotor)
        .Field("motorSpeed", &HingeJoint2D::motorSpeed)
        .Field("maxMotorTorque", &HingeJoint2D::maxMotorTorque);
}

b2Joint* HingeJoint2D::Create(b2World& world, const Frame& f) {
    // Body A is the connected one, so the joint angle is this body's turn.
    b2RevoluteJointDef def;
    def.bodyA = f.connected;
    def.bodyB = f.own;
    def.localAnchorA = f.connected->GetLocalPoint({f.connectedAnchor.x, f.connectedAnchor.y});
    def.localAnchorB = f.own->GetLocalPoint({f.anchor.x, f.anchor.y});
    // With this body at 90 degrees and the other at 30 the reference is 60, so the joint angle
    // starts at 0 whatever the poses.
    def.referenceAngle = f.own->GetAngle() - f.connected->GetAngle();
    def.collideConnected = enableCollision;
    def.enableLimit = useLimits;
    // Box2D expects lower <= upper, so limits entered as 45 and -30 become -30..45.
    def.lowerAngle = std::min(lowerAngle, upperAngle) * kDeg2Rad;
    def.upperAngle = std::max(lowerAngle, upperAngle) * kDeg2Rad;
    def.enableMotor = useMotor;
    def.motorSpeed = motorSpeed * kDeg2Rad;
    def.maxMotorTorque = maxMotorTorque;
    // Recorded here so that the first Apply passes on nothing but what changed since creation.
    applied_ = {def.enableLimit, def.enableMotor, def.lowerAngle, def.upperAngle, def.motorSpeed, def.maxMotorTorque};
    return world.CreateJoint(&def);
}

void HingeJoint2D::Apply(b2Joint& joint) {
    auto& j = static_cast<b2RevoluteJoint&>(joint);
    float lower = std::min(lowerAngle, upperAngle) * kDeg2Rad, upper = std::max(lowerAngle, upperAngle) * kDeg2Rad;
    float speed = motorSpeed * kDeg2Rad;
    // Box2D's setters wake the bodies, so only changes are passed on.
    if (applied_.useLimits != useLimits) j.EnableLimit(applied_.useLimits = useLimits);
    // SetLimits takes both ends, so a change in one sends the pair.
    if (applied_.lower != lower || applied_.upper != upper) {
        j.SetLimits(lower, upper);
        applied_.lower = lower;
        applied_.upper = upper;
    }
    if (applied_.useMotor != useMotor) j.EnableMotor(applied_.useMotor = useMotor);
    if (applied_.motorSpeed != speed) j.SetMotorSpeed(applied_.motorSpeed = speed);
    if (applied_.maxMotorTorque != maxMotorTorque) j.SetMaxMotorTorque(applied_.maxMotorTorque = maxMotorTorque);
}

// Reads 0 while no joint exists, the same as a joint that has not turned.
float HingeJoint2D::jointAngle() const {
    return joint() ? static_cast<b2RevoluteJoint*>(joint())->GetJointAngle() * kRad2Deg : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
    return joint() ? static_cast<b2RevoluteJoint*>(joint())->GetJointSpeed() * kRad2Deg : 0.0f;
}

}  // namespace engine
