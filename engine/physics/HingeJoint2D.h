#pragma once
#include "engine/physics/Joint2D.h"

namespace engine {

// A revolute joint. Its angle is this body's turn against the connected body since creation, degrees,
// counter-clockwise positive; the motor turns this body at `motorSpeed` degrees per second.
class HingeJoint2D : public Joint2D {
    REFLECT_TYPE(HingeJoint2D)
public:
    bool useLimits = false;
    float lowerAngle = 0;
    float upperAngle = 0;
    bool useMotor = false;
    float motorSpeed = 0;
    float maxMotorTorque = 10000;

    float jointAngle() const;  // degrees
    float jointSpeed() const;  // degrees per second

protected:
    b2Joint* Create(b2World& world, const Frame& frame) override;
    void Apply(b2Joint& joint) override;

private:
    // What the live joint holds (radians), so that a step without changes reads no Box2D state.
    struct Applied {
        bool useLimits = false, useMotor = false;
        float lower = 0, upper = 0, motorSpeed = 0, maxMotorTorque = 0;
    };
    Applied applied_;
};

}  // namespace engine
