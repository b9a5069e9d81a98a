#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Reflection.h"
#include "engine/physics/Rigidbody2D.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

// Base of the 2D joints: ties the Rigidbody2D on this object to `connectedBody` (or to the world when none
// is set). Made before the first step both bodies share; angles count from the bodies' angles at creation.
class Joint2D : public Component {
    REFLECT_TYPE(Joint2D)
public:
    ~Joint2D() override;

    Ref<Rigidbody2D> connectedBody;
    Vec2 anchor;           // in this object's local space
    Vec2 connectedAnchor;  // in the connected object's local space (a world point without a connected body)
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;

    b2Joint* joint() const { return joint_; }
    Rigidbody2D* attachedRigidbody() const {
        // Components are only ever appended, so the first body stays the first until it goes.
        if (Rigidbody2D* rb = ownBody_.get()) return rb;
        return FindOwnBody();
    }

    // ---- used by the physics bridge -------------------------------------------------------------------
    void Sync();
    void JointGone() { joint_ = nullptr; }
    void ForgetWorld() { joint_ = nullptr; }
    bool listed = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    struct Frame {
        b2Body* own = nullptr;
        b2Body* connected = nullptr;  // the world's ground body without a connected body
        Vec2 anchor, connectedAnchor; // world points
    };
    virtual b2Joint* Create(b2World& world, const Frame& frame) = 0;
    // Copies changed fields (limits, motor) into the live joint.
    virtual void Apply(b2Joint& joint) = 0;

private:
    bool Wanted() const;
    Rigidbody2D* FindOwnBody() const;
    void Build(Rigidbody2D& own, Rigidbody2D* other);
    void DestroyJoint();

    b2Joint* joint_ = nullptr;
    b2Body* builtOwn_ = nullptr;
    b2Body* builtConnected_ = nullptr;
    Ref<Rigidbody2D> builtWith_;
    mutable Ref<Rigidbody2D> ownBody_;  // attachedRigidbody's last answer
    bool builtWithBody_ = false;
    bool wanted_ = false;
};

}  // namespace engine
