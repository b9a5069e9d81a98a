/*
 * Builds a Box2D wheel joint from the component's fields and keeps it in step with them. Create
 * fills the definition from the world-space frame it is given and notes in the applied fields what
 * the joint now holds; Apply compares against those notes and calls a setter only where something
 * differs. The fields use degrees and Box2D radians, so speeds are converted on the way in and
 * back again in jointSpeed.
 */
#include "engine/physics/WheelJoint2D.h"

#include <box2d/box2d.h>

namespace engine {

REFLECT(WheelJoint2D, Joint2D) {
    t.Field("axis", &WheelJoint2D::axis)
        .Field("suspensionFrequency", &WheelJoint2D::suspensionFrequency)
        .Field("suspensionDamping", &WheelJoint2D::suspensionDamping)
        .Field("useMotor", &WheelJoint2D::useMotor)
        .Field("motorSpeed", &WheelJoint2D::motorSpeed)
        .Field("maxMotorTorque", &WheelJoint2D::maxMotorTorque);
}

b2Joint* WheelJoint2D::Create(b2World& world, const Frame& f) {
    b2WheelJointDef def;
    def.bodyA = f.own;
    def.bodyB = f.connected;
    def.localAnchorA = f.own->GetLocalPoint({f.anchor.x, f.anchor.y});
    def.localAnchorB = f.connected->GetLocalPoint({f.connectedAnchor.x, f.connectedAnchor.y});
    Vec2 worldAxis = transform().localToWorld().ApplyVector(axis).Normalized();
    // A zero axis gives no direction to slide along, so the object's own up vector takes its
    // place.
    if (worldAxis.SqrLength() == 0) worldAxis = transform().up();
    def.localAxisA = f.own->GetLocalVector({worldAxis.x, worldAxis.y});
    def.collideConnected = enableCollision;
    def.enableMotor = useMotor;
    def.motorSpeed = motorSpeed * kDeg2Rad;
    def.maxMotorTorque = maxMotorTorque;
    // Frequency and damping ratio become spring constants through the masses of the two bodies, so
    // both must be set in the definition first.
    b2LinearStiffness(def.stiffness, def.damping, suspensionFrequency, suspensionDamping, def.bodyA, def.bodyB);
    appliedFrequency_ = suspensionFrequency;
    appliedDamping_ = suspensionDamping;
    appliedMotor_ = useMotor;
    appliedSpeed_ = def.motorSpeed;
    appliedTorque_ = maxMotorTorque;
    return world.CreateJoint(&def);
}

void WheelJoint2D::Apply(b2Joint& joint) {
    auto& j = static_cast<b2WheelJoint&>(joint);
    // Compared in radians, as appliedSpeed_ is stored: 180 degrees per second becomes about 3.14.
    float speed = motorSpeed * kDeg2Rad;
    if (appliedMotor_ != useMotor) j.EnableMotor(appliedMotor_ = useMotor);
    if (appliedSpeed_ != speed) j.SetMotorSpeed(appliedSpeed_ = speed);
    if (appliedTorque_ != maxMotorTorque) j.SetMaxMotorTorque(appliedTorque_ = maxMotorTorque);
    if (appliedFrequency_ != suspensionFrequency || appliedDamping_ != suspensionDamping) {
        float stiffness, damping;
        b2LinearStiffness(stiffness, damping, suspensionFrequency, suspensionDamping, j.GetBodyA(), j.GetBodyB());
        j.SetStiffness(stiffness);
        j.SetDamping(damping);
        appliedFrequency_ = suspensionFrequency;
        appliedDamping_ = suspensionDamping;
    }
}

float WheelJoint2D::jointSpeed() const {
    return joint() ? static_cast<b2WheelJoint*>(joint())->GetJointAngularSpeed() * kRad2Deg : 0.0f;
}

}  // namespace engine
