#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/data/Reflection.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

class Collider2D;
class Joint2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// A pose in world space (degrees), as the renderer interpolates it.
struct BodyPose {
    Vec2 position;
    float rotation = 0;
};

// Owns one b2Body. The fields are read by the world before every step, so code and content may set them
// at any time. Angles are degrees, angular velocities degrees per second.
class Rigidbody2D : public Component {
    REFLECT_TYPE(Rigidbody2D)
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    bool simulated = true;
    float mass = 1;
    float gravityScale = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool freezeRotation = false;
    bool isBullet = false;

    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool on) { bodyType = on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic; }

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;
    void SetAngularVelocity(float degPerSecond);

    void AddForce(Vec2 f, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 f, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // The next step turns a dynamic body to `deg` through its angular velocity, whatever joints and contacts
    // do, then gives it back its own angular velocity. The last call before a step wins.
    void MoveRotation(float deg);
    // As MoveRotation, but the next step swings the body about its end of `hinge`, whose point keeps moving
    // with the body it hangs from, and the body keeps the motion it made. A hinged part then takes the whole
    // turn; turned about its centre, the hinge would take most of it back. Without a live joint it is a
    // plain MoveRotation.
    void MoveRotationAbout(float deg, Joint2D& hinge);

    // The body's pose: unwrapped angle, as Box2D keeps it.
    Vec2 position() const;
    float rotation() const;
    Vec2 worldCenterOfMass() const;

    // Poses after the last two steps (for interpolated drawing).
    const BodyPose& previousPose() const { return previous_; }
    const BodyPose& currentPose() const { return current_; }

    // ---- used by the physics bridge -------------------------------------------------------------------
    b2Body* body() const { return body_; }
    // Has a body and is not waiting for removal.
    bool Live() const { return body_ && !destroyQueued() && !gameObject().destroyQueued(); }
    // Before a step: settings, poses moved by code, removal. Then, once colliders are attached, mass and
    // MoveRotation. After it: MoveRotation undone, poses copied into the transform.
    void SyncBeforeStep(float dt);
    void PrepareStep(float dt) {
        if (body_ && (massDirty_ || moveRotation_)) Prepare(dt);
    }
    void FinishStep() {
        if (body_ && restoreAngularVelocity_) Finish();
    }
    void WriteBack();
    void MassChanged() { massDirty_ = true; }
    int depth() const { return depth_; }
    void UpdateDepth();
    unsigned hierarchySeen() const { return hierarchySeen_; }
    bool listed = false;  // in the world's list
    void ForgetWorld() { body_ = nullptr; }
    // The world is being replaced: keep the motion, drop the body; EnterWorld makes it again where the
    // transform stands, when the component is running.
    void LeaveWorld();
    void EnterWorld();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CreateBody();
    void DestroyBody();
    void ApplySettings();
    void ApplyMass();
    void PushPose(float dt);
    void SwingAbout(b2Joint& hinge, float target, float dt);
    void Prepare(float dt);
    void Finish();

    b2Body* body_ = nullptr;
    // Applied values, to touch Box2D only when a field changed (setters wake bodies).
    RigidbodyType2D appliedType_ = RigidbodyType2D::Dynamic;
    bool appliedSimulated_ = true, appliedFreeze_ = false, appliedBullet_ = false;
    float appliedMass_ = -1, appliedGravity_ = 1, appliedDrag_ = 0, appliedAngularDrag_ = 0;
    bool massDirty_ = true;
    // Velocities set before the body exists.
    Vec2 pendingVelocity_;
    float pendingAngularVelocity_ = 0;
    std::optional<float> moveRotation_;
    Ref<Joint2D> moveHinge_;  // the joint MoveRotationAbout swings about
    std::optional<float> restoreAngularVelocity_;
    float moveVelocity_ = 0;  // angular velocity (after damping) that makes this step's turn
    float moveDt_ = 0;
    BodyPose previous_, current_;
    int depth_ = 0;
    unsigned hierarchySeen_ = ~0u;
    bool wasInWorld_ = false;  // between LeaveWorld and EnterWorld
};

}  // namespace engine

REFLECT_ENUM(engine::RigidbodyType2D, "Dynamic", "Kinematic", "Static");
