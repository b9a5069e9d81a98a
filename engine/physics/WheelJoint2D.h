#pragma once
#include "engine/physics/Joint2D.h"

namespace engine {

// Motor settings of a wheel: speed in degrees per second and the torque it may use to reach it.
struct JointMotor2D {
    float motorSpeed = 0;
    float maxMotorTorque = 0;
};

// A wheel on a spring: this object is the chassis, `connectedBody` the wheel, free to slide along `axis`
// (this object's local space) against the suspension and turned by the motor at `motorSpeed` degrees per
// second against the chassis, counter-clockwise positive.
class WheelJoint2D : public Joint2D {
    REFLECT_TYPE(WheelJoint2D)
public:
    Vec2 axis{0, 1};
    float suspensionFrequency = 2;
    float suspensionDamping = 0.7f;
    bool useMotor = false;
    float motorSpeed = 0;
    float maxMotorTorque = 10000;

    // Switches the motor on with these settings.
    void SetMotor(const JointMotor2D& m) {
        useMotor = true;
        motorSpeed = m.motorSpeed;
        maxMotorTorque = m.maxMotorTorque;
    }
    float jointSpeed() const;  // the wheel's turn against the chassis, degrees per second

protected:
    b2Joint* Create(b2World& world, const Frame& frame) override;
    void Apply(b2Joint& joint) override;

private:
    // What the live joint holds (speed in radians), so that a step without changes reads no Box2D state.
    float appliedFrequency_ = 0, appliedDamping_ = 0;
    bool appliedMotor_ = false;
    float appliedSpeed_ = 0, appliedTorque_ = 0;
};

}  // namespace engine
