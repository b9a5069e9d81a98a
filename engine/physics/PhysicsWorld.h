#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/InstalledSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"

class b2World;
class b2Body;

namespace engine {

class Engine;
class Collider2D;
class Joint2D;
class ContactRecorder;

// A contact begun or ended during a step, kept until the step is over. Points and velocities are in
// Box2D's order (normal from a to b).
struct ContactEvent {
    enum class Kind { Enter, Exit, Trigger };
    Kind kind = Kind::Enter;
    Ref<Collider2D> a, b;
    Vec2 normal;
    int pointCount = 0;
    Vec2 points[2];
    Vec2 pointVelocityA[2], pointVelocityB[2];
    Vec2 velocityA, velocityB;
    bool bFirst = false;  // b's components hear of it before a's
};

// Owns the b2World and runs one physics step per fixed step: push poses, step, copy poses back, deliver
// contacts. Made by whoever makes the engine; one at a time.
class PhysicsWorld : public InstalledSystem<PhysicsWorld> {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    static std::string DefaultSettingsFile();
    // Reads gravity, continuous collision, the solver's iterations and the layer matrix; throws ContentError
    // on a broken file.
    void LoadSettings(const std::string& file = DefaultSettingsFile());

    void PhysicsStep(float dt) override;
    // Replaces the b2World with a fresh one holding the same bodies, fixtures and joints, made again in the
    // world's list order: no contacts, no warm-start impulses, a broad-phase tree built from nothing. What
    // the old world went through no longer shows in the order the new one solves things.
    void Rebuild();
    void OnComponentRemoved(Component& c) override;

    b2World& world() { return *world_; }
    // A static body at the origin that joints without a connected body hang on.
    b2Body& groundBody() { return *ground_; }
    Vec2 gravity() const;
    void SetGravity(Vec2 g);
    // Bodies in the Box2D world, the world's own static anchor included.
    int bodyCount() const;
    bool continuousPhysics() const;
    // Large battles switch continuous collision off; bullets then still sweep.
    void SetContinuousPhysics(bool on);

    // Fraction of the fixed step elapsed since the last step, for drawing between the last two poses.
    float interpolationAlpha() const;
    BodyPose InterpolatedPose(const Rigidbody2D& rb) const;

    // Layer matrix and pairs of colliders switched off.
    bool LayersCollide(int a, int b) const { return settings_.LayersCollide(a, b); }
    const PhysicsSettings& settings() const { return settings_; }
    // For measuring what the solver's passes cost; content sets them through the settings file.
    void SetIterations(int velocity, int position);
    void SetLayersCollide(int a, int b, bool on);
    void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore);
    bool IsIgnored(const Collider2D& a, const Collider2D& b) const;
    bool ShouldCollide(const Collider2D& a, const Collider2D& b) const;

    // ---- used by the physics components --------------------------------------------------------------
    void Add(Rigidbody2D& rb);
    void Add(Collider2D& c);
    void Add(Joint2D& j);
    // A body appeared or went: colliders look again for the body they belong to.
    void BodiesChanged() { ++bodyEpoch_; }
    unsigned bodyEpoch() const { return bodyEpoch_; }
    // Attaches colliders enabled since the last step, so queries see them at once.
    void FlushPending();
    void Record(ContactEvent e) { events_.push_back(std::move(e)); }
    void ForgetCollider(const Collider2D& c);

private:
    void SyncBodies(float dt);
    void SyncColliders();
    void SyncJoints();
    void Step(float dt);
    void WriteBack();
    void Deliver();
    void ShuffleEvents();
    void DeliverSide(const ContactEvent& e, bool sideA);
    void Compact();
    void SortParentsFirst();
    void MakeWorld(Vec2 gravity, bool continuous);
    // Colliders and joints let go of the Box2D objects the world is about to free with itself.
    void ForgetFixturesAndJoints();
    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactRecorder> recorder_;
    b2Body* ground_ = nullptr;
    PhysicsSettings settings_;
    std::vector<Ref<Rigidbody2D>> bodies_;
    std::vector<Ref<Collider2D>> colliders_;
    std::vector<Ref<Collider2D>> pending_;
    std::vector<Ref<Joint2D>> joints_;
    std::vector<Ref<Rigidbody2D>> sorted_;  // reused while sorting
    std::vector<size_t> bucketStart_;
    // Bullets swept by a ray over a step without continuous collision.
    struct Sweep {
        Rigidbody2D* rb;
        Vec2 from;
    };
    std::vector<Sweep> sweeps_;
    int bullets_ = 0;  // bodies marked as bullets, counted before each step
    std::vector<ContactEvent> events_;
    std::vector<ContactEvent> shuffled_;  // the step's events in their delivery order, room kept
    std::vector<std::pair<uint64_t, size_t>> deliveryKeys_;
    struct DeliveryPair {
        uint64_t lo, hi;  // the two colliders' serials
        size_t event;
    };
    std::vector<DeliveryPair> deliveryPairs_;
    std::vector<Ref<Component>> receivers_;  // reused while delivering
    Collision2D collision_;
    std::unordered_set<uint64_t> ignored_;
    std::unordered_map<uint32_t, std::vector<Ref<Collider2D>>> ignoredPartners_;
    unsigned bodyEpoch_ = 1;
    size_t lastBodyCount_ = 0;
    bool orderDirty_ = true;
    bool compactDue_ = false;
};

}  // namespace engine
