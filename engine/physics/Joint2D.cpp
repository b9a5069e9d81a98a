/*
 * Keeps a Box2D joint in step with its component. Enabling merely registers it with the physics
 * world; Sync, run by the world before a step, then creates the joint, passes on changed fields,
 * or destroys and remakes it when a body was replaced. The subclass supplies Create and Apply,
 * while this base works out bodies and anchors.
 */
#include "engine/physics/Joint2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

REFLECT(Joint2D, Component) {
    t.Field("connectedBody", &Joint2D::connectedBody)
        .Field("anchor", &Joint2D::anchor)
        .Field("connectedAnchor", &Joint2D::connectedAnchor)
        .Field("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor)
        .Field("enableCollision", &Joint2D::enableCollision);
}

Joint2D::~Joint2D() { DestroyJoint(); }

void Joint2D::OnEnable() {
    wanted_ = true;
    if (PhysicsWorld::Exists()) PhysicsWorld::Get().Add(*this);
}

void Joint2D::OnDisable() {
    wanted_ = false;
    DestroyJoint();
}

void Joint2D::OnDestroy() { OnDisable(); }

Rigidbody2D* Joint2D::FindOwnBody() const {
    ownBody_.Reset(GetComponent<Rigidbody2D>());
    return ownBody_.get();
}

bool Joint2D::Wanted() const { return wanted_ && !destroyQueued() && !gameObject().destroyQueued(); }

void Joint2D::Sync() {
    Rigidbody2D* own = attachedRigidbody();
    Rigidbody2D* other = connectedBody.get();
    // A connected body that is not live counts as none.
    if (other && !other->Live()) other = nullptr;
    if (!Wanted() || !own || !own->Live()) {
        DestroyJoint();
        return;
    }
    if (joint_) {
        // The b2Body pointers are compared too, because the same component can come back with a
        // new body.
        bool same = own->body() == builtOwn_ && other == builtWith_.get() && (!other || other->body() == builtConnected_);
        if (same) {
            Apply(*joint_);
            return;
        }
        DestroyJoint();
    }
    // A joint whose connected body went stays broken (a severed limb) until another body is connected.
    if (builtWithBody_ && !other) return;
    Build(*own, other);
}

void Joint2D::Build(Rigidbody2D& own, Rigidbody2D* other) {
    PhysicsWorld& world = PhysicsWorld::Get();
    Frame f;
    f.own = own.body();
    f.connected = other ? other->body() : &world.groundBody();
    f.anchor = transform().TransformPoint(anchor);
    if (autoConfigureConnectedAnchor) {
        f.connectedAnchor = f.anchor;
        // Written back to the field, so the point found here still holds if auto-configuring is
        // turned off later.
        connectedAnchor = other ? other->transform().InverseTransformPoint(f.anchor) : f.anchor;
    } else {
        f.connectedAnchor = other ? other->transform().TransformPoint(connectedAnchor) : connectedAnchor;
    }
    joint_ = Create(world.world(), f);
    // ContactRecorder::SayGoodbye reads this to reach JointGone.
    joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    builtOwn_ = f.own;
    builtConnected_ = other ? f.connected : nullptr;
    builtWith_.Reset(other);
    // Outlives DestroyJoint, so Sync can tell a lost connection from a joint that was tied to the
    // world.
    builtWithBody_ = other != nullptr;
}

void Joint2D::DestroyJoint() {
    // The world may already be gone, and its joints with it.
    if (joint_ && PhysicsWorld::Exists()) PhysicsWorld::Get().world().DestroyJoint(joint_);
    joint_ = nullptr;
}

}  // namespace engine
