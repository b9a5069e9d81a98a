#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/FrameTiming.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Reflection.h"
#include "engine/data/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/Joint2D.h"

namespace engine {
namespace {

uint64_t IgnoreBit(uint32_t id) { return uint64_t{1} << (id & 63); }

// A bit may stand for other partners too, so the bits are cleared only when the last ignore goes.
void ForgetOneIgnore(Collider2D& c) {
    if (--c.ignoreCount == 0) c.ignoreBits = 0;
}

uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

// Alive and not waiting for removal at the end of the frame.
bool Present(const Component* c) { return c && !c->destroyQueued() && !c->gameObject().destroyQueued(); }

// Nearest fixture a bullet's path crosses, for stepping without continuous collision.
class SweepCallback : public b2RayCastCallback {
public:
    SweepCallback(PhysicsWorld& world, b2Body& bullet) : world_(world), bullet_(bullet) {}
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
        if (f->GetBody() == &bullet_ || f->IsSensor()) return -1;
        auto* other = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        for (b2Fixture* mine = bullet_.GetFixtureList(); mine; mine = mine->GetNext()) {
            auto* self = reinterpret_cast<Collider2D*>(mine->GetUserData().pointer);
            if (self && other && !mine->IsSensor() && world_.ShouldCollide(*self, *other)) {
                hit = fraction;
                return fraction;
            }
        }
        return -1;
    }
    float hit = 2;

private:
    PhysicsWorld& world_;
    b2Body& bullet_;
};

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : InstalledSystem(engine) {
    recorder_ = std::make_unique<ContactRecorder>(*this);
    MakeWorld(settings_.gravity, settings_.continuousPhysics);
    try {
        LoadSettings();
    } catch (const ContentError& e) {
        // The start-up content check reports it as the one error; the world runs on defaults meanwhile.
        Log::Error(std::string("physics settings: ") + e.what());
    }
}

PhysicsWorld::~PhysicsWorld() {
    // Box2D frees everything with the world without telling anyone: drop the components' pointers first.
    for (auto& rb : bodies_)
        if (rb) rb->ForgetWorld();
    ForgetFixturesAndJoints();
    world_.reset();
}

void PhysicsWorld::ForgetFixturesAndJoints() {
    for (auto& c : colliders_)
        if (c) c->ForgetWorld();
    for (auto& j : joints_)
        if (j) j->ForgetWorld();
}

void PhysicsWorld::MakeWorld(Vec2 gravity, bool continuous) {
    world_ = std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y));
    world_->SetContactListener(recorder_.get());
    world_->SetContactFilter(recorder_.get());
    world_->SetDestructionListener(recorder_.get());
    world_->SetContinuousPhysics(continuous);
    b2BodyDef ground;
    ground_ = world_->CreateBody(&ground);
}

void PhysicsWorld::Rebuild() {
    Compact();
    // Box2D frees the old world's objects without telling anyone: the components let go of them first.
    for (auto& rb : bodies_)
        if (rb) rb->LeaveWorld();
    ForgetFixturesAndJoints();
    events_.clear();
    Vec2 g = gravity();
    bool continuous = continuousPhysics();
    world_.reset();
    MakeWorld(g, continuous);
    for (auto& rb : bodies_)
        if (rb) rb->EnterWorld();
    BodiesChanged();
    orderDirty_ = true;
    for (auto& c : colliders_)
        if (c) c->Sync();
    SyncJoints();
}

std::string PhysicsWorld::DefaultSettingsFile() { return Resources::ContentRoot() + "/physics.json"; }

void PhysicsWorld::LoadSettings(const std::string& file) {
    settings_ = PhysicsSettings::Load(file);
    world_->SetGravity({settings_.gravity.x, settings_.gravity.y});
    world_->SetContinuousPhysics(settings_.continuousPhysics);
    for (auto& c : colliders_)
        if (c)
            for (b2Fixture* f : c->fixtures()) f->Refilter();
}

Vec2 PhysicsWorld::gravity() const { return {world_->GetGravity().x, world_->GetGravity().y}; }
void PhysicsWorld::SetGravity(Vec2 g) { world_->SetGravity({g.x, g.y}); }
int PhysicsWorld::bodyCount() const { return world_->GetBodyCount(); }
bool PhysicsWorld::continuousPhysics() const { return world_->GetContinuousPhysics(); }
void PhysicsWorld::SetContinuousPhysics(bool on) { world_->SetContinuousPhysics(on); }

float PhysicsWorld::interpolationAlpha() const {
    if (Time::fixedDeltaTime <= 0) return 1;
    return Clamp((Time::time - Time::fixedTime) / Time::fixedDeltaTime, 0.0f, 1.0f);
}

BodyPose PhysicsWorld::InterpolatedPose(const Rigidbody2D& rb) const {
    float t = interpolationAlpha();
    const BodyPose &a = rb.previousPose(), &b = rb.currentPose();
    return {{Lerp(a.position.x, b.position.x, t), Lerp(a.position.y, b.position.y, t)}, Lerp(a.rotation, b.rotation, t)};
}

// ---- layers and ignored pairs --------------------------------------------------------------------------

void PhysicsWorld::SetIterations(int velocity, int position) {
    settings_.velocityIterations = std::clamp(velocity, 1, PhysicsSettings::kMaxIterations);
    settings_.positionIterations = std::clamp(position, 1, PhysicsSettings::kMaxIterations);
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool on) {
    settings_.SetLayersCollide(a, b, on);
    for (auto& c : colliders_)
        if (c && (c->layer() == a || c->layer() == b))
            for (b2Fixture* f : c->fixtures()) f->Refilter();
}

void PhysicsWorld::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
    if (&a == &b) return;
    uint64_t key = PairKey(a.id(), b.id());
    if (ignore) {
        if (!ignored_.insert(key).second) return;
        ignoredPartners_[a.id()].emplace_back(&b);
        ignoredPartners_[b.id()].emplace_back(&a);
        ++a.ignoreCount;
        ++b.ignoreCount;
        a.ignoreBits |= IgnoreBit(b.id());
        b.ignoreBits |= IgnoreBit(a.id());
    } else {
        if (!ignored_.erase(key)) return;
        std::erase(ignoredPartners_[a.id()], Ref<Collider2D>(&b));
        std::erase(ignoredPartners_[b.id()], Ref<Collider2D>(&a));
        ForgetOneIgnore(a);
        ForgetOneIgnore(b);
    }
    // Refiltering one side is enough: Box2D re-examines every contact of the fixture.
    for (b2Fixture* f : a.fixtures()) f->Refilter();
}

bool PhysicsWorld::IsIgnored(const Collider2D& a, const Collider2D& b) const {
    return a.ignoreCount > 0 && b.ignoreCount > 0 && (a.ignoreBits & IgnoreBit(b.id())) &&
           ignored_.count(PairKey(a.id(), b.id()));
}

bool PhysicsWorld::ShouldCollide(const Collider2D& a, const Collider2D& b) const {
    return settings_.LayersCollide(a.layer(), b.layer()) && !IsIgnored(a, b);
}

void PhysicsWorld::ForgetCollider(const Collider2D& c) {
    auto it = ignoredPartners_.find(c.id());
    if (it == ignoredPartners_.end()) return;
    for (auto& partner : it->second) {
        ignored_.erase(PairKey(c.id(), partner ? partner->id() : 0));
        if (!partner) continue;
        ForgetOneIgnore(*partner);
        std::erase_if(ignoredPartners_[partner->id()], [&](const Ref<Collider2D>& r) { return r.get() == &c; });
    }
    ignoredPartners_.erase(c.id());
}

// ---- registration --------------------------------------------------------------------------------------

void PhysicsWorld::Add(Rigidbody2D& rb) {
    if (rb.listed) return;
    rb.listed = true;
    bodies_.emplace_back(&rb);
    orderDirty_ = true;
}

void PhysicsWorld::Add(Collider2D& c) {
    if (!c.listed) {
        c.listed = true;
        colliders_.emplace_back(&c);
    }
    pending_.emplace_back(&c);
}

void PhysicsWorld::Add(Joint2D& j) {
    if (j.listed) return;
    j.listed = true;
    joints_.emplace_back(&j);
}

void PhysicsWorld::FlushPending() {
    // Index loop: attaching may not add colliders, but keep it safe against it.
    for (size_t i = 0; i < pending_.size(); ++i)
        if (Collider2D* c = pending_[i].get()) c->Sync();
    pending_.clear();
}

void PhysicsWorld::OnComponentRemoved(Component& c) {
    if (auto* col = ComponentAs<Collider2D>(&c)) {
        ForgetCollider(*col);
        compactDue_ = true;
    } else if (ComponentAs<Rigidbody2D>(&c) || ComponentAs<Joint2D>(&c)) {
        compactDue_ = true;
    }
}

void PhysicsWorld::Compact() {
    // The lists skip empty entries anyway; dropping them waits until something of ours went.
    if (!compactDue_) return;
    compactDue_ = false;
    auto dead = [](const auto& r) { return !r; };
    // Erasing keeps the others in order, so the parents-first order needs no new sort.
    std::erase_if(bodies_, dead);
    std::erase_if(colliders_, dead);
    std::erase_if(joints_, dead);
}

// ---- the step ------------------------------------------------------------------------------------------

void PhysicsWorld::PhysicsStep(float dt) {
    Compact();
    SyncBodies(dt);
    SyncColliders();
    for (auto& rb : bodies_)
        if (rb) rb->PrepareStep(dt);
    SyncJoints();
    Step(dt);
    WriteBack();
    Deliver();
}

void PhysicsWorld::SyncBodies(float dt) {
    bullets_ = 0;
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D* rb = bodies_[i].get();
        if (!rb) continue;
        if (rb->hierarchySeen() != rb->transform().hierarchyVersion()) orderDirty_ = true;
        rb->SyncBeforeStep(dt);
        if (rb->isBullet) ++bullets_;
    }
    if (!orderDirty_) return;
    for (auto& rb : bodies_)
        if (rb) rb->UpdateDepth();
    SortParentsFirst();
    orderDirty_ = false;
}

// Parents first, so that a child's pose is written against its parent's new pose. A stable sort by depth,
// done by buckets: depths are few, and bodies of one depth keep their order (it decides Box2D's order).
void PhysicsWorld::SortParentsFirst() {
    auto depthOf = [](const Ref<Rigidbody2D>& r) { return r ? static_cast<size_t>(r->depth()) : 0; };
    auto byDepth = [&](const Ref<Rigidbody2D>& a, const Ref<Rigidbody2D>& b) { return depthOf(a) < depthOf(b); };
    if (std::is_sorted(bodies_.begin(), bodies_.end(), byDepth)) return;
    bucketStart_.clear();
    for (const auto& rb : bodies_) {
        size_t d = depthOf(rb);
        if (bucketStart_.size() < d + 2) bucketStart_.resize(d + 2, 0);
        ++bucketStart_[d + 1];
    }
    for (size_t d = 1; d < bucketStart_.size(); ++d) bucketStart_[d] += bucketStart_[d - 1];
    sorted_.resize(bodies_.size());
    for (auto& rb : bodies_) sorted_[bucketStart_[depthOf(rb)]++] = std::move(rb);
    bodies_.swap(sorted_);
    sorted_.clear();
}

void PhysicsWorld::SyncColliders() {
    pending_.clear();
    for (size_t i = 0; i < colliders_.size(); ++i)
        if (Collider2D* c = colliders_[i].get()) c->Sync();
}

void PhysicsWorld::SyncJoints() {
    for (size_t i = 0; i < joints_.size(); ++i)
        if (Joint2D* j = joints_[i].get()) j->Sync();
}

void PhysicsWorld::Step(float dt) {
    if (world_->GetContinuousPhysics()) {
        FrameTiming::Scope timing(FrameTiming::Physics);
        world_->Step(dt, settings_.velocityIterations, settings_.positionIterations);
        return;
    }
    // Without continuous collision, bullets are swept by a ray and stopped where it first meets something.
    sweeps_.clear();
    for (size_t i = 0; bullets_ > 0 && i < bodies_.size(); ++i) {
        Rigidbody2D* rb = bodies_[i].get();
        b2Body* b = rb ? rb->body() : nullptr;
        if (b && rb->isBullet && b->IsAwake()) sweeps_.push_back({rb, {b->GetPosition().x, b->GetPosition().y}});
    }
    {
        FrameTiming::Scope timing(FrameTiming::Physics);
        world_->Step(dt, settings_.velocityIterations, settings_.positionIterations);
    }
    for (auto& s : sweeps_) {
        b2Body* b = s.rb->body();
        b2Vec2 from(s.from.x, s.from.y);
        if (!b || b2DistanceSquared(from, b->GetPosition()) < b2_linearSlop * b2_linearSlop) continue;
        SweepCallback ray(*this, *b);
        world_->RayCast(&ray, from, b->GetPosition());
        if (ray.hit <= 1) b->SetTransform(from + ray.hit * (b->GetPosition() - from), b->GetAngle());
    }
}

void PhysicsWorld::WriteBack() {
    // One pass: undoing a turn touches only the body's spin, the write-back only reads its pose.
    for (auto& rb : bodies_)
        if (rb) {
            rb->FinishStep();
            rb->WriteBack();
        }
}

// ---- contacts ------------------------------------------------------------------------------------------

void PhysicsWorld::Deliver() {
    ShuffleEvents();
    // Index loop: handlers may end contacts (destroying colliders), which appends exits to deliver too.
    for (size_t i = 0; i < events_.size(); ++i) {
        ContactEvent e = std::move(events_[i]);  // moved out: a handler's append may move the list
        if (!e.a || !e.b) continue;
        DeliverSide(e, !e.bFirst);
        DeliverSide(e, e.bFirst);
    }
    events_.clear();
}

// What one contact does can end the receiver of another (a blow that kills stops the victim's own blow in
// the same step), so the order of delivery decides who strikes first. Box2D reports in an order that follows
// the order bodies were made in, which would favour whichever side was made first. Instead every pair of
// colliders in the step draws a key from the order stream, the step's events go by key (a pair's own events,
// such as an exit and a new enter, keep their order) and the key's low bit says which of the two hears
// first. The pairs draw in the order of their colliders' serials, which a rematch repeats, so the same
// battle delivers the same way again.
void PhysicsWorld::ShuffleEvents() {
    if (events_.empty()) return;
    using Pair = DeliveryPair;
    std::vector<Pair>& pairs = deliveryPairs_;
    pairs.clear();
    for (size_t i = 0; i < events_.size(); ++i) {
        const ContactEvent& e = events_[i];
        uint64_t sa = e.a ? e.a->serial() : 0, sb = e.b ? e.b->serial() : 0;
        pairs.push_back({std::min(sa, sb), std::max(sa, sb), i});
    }
    std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) {
        return x.lo != y.lo ? x.lo < y.lo : x.hi != y.hi ? x.hi < y.hi : x.event < y.event;
    });
    std::vector<std::pair<uint64_t, size_t>>& keys = deliveryKeys_;
    keys.resize(events_.size());
    uint64_t key = 0;
    for (size_t k = 0; k < pairs.size(); ++k) {
        if (k == 0 || pairs[k].lo != pairs[k - 1].lo || pairs[k].hi != pairs[k - 1].hi) key = Random::OrderBits();
        ContactEvent& e = events_[pairs[k].event];
        bool lowerFirst = key & 1u;
        bool bIsLower = e.b && e.a && e.b->serial() < e.a->serial();
        e.bFirst = lowerFirst == bIsLower;
        keys[pairs[k].event] = {key, pairs[k].event};
    }
    if (events_.size() < 2) return;
    std::sort(keys.begin(), keys.end());  // equal keys (one pair) keep their order by the event's index
    shuffled_.clear();
    shuffled_.reserve(events_.size());
    for (const auto& k : keys) shuffled_.push_back(std::move(events_[k.second]));
    events_.swap(shuffled_);
    shuffled_.clear();
}

void PhysicsWorld::DeliverSide(const ContactEvent& e, bool sideA) {
    const Ref<Collider2D>& selfRef = sideA ? e.a : e.b;
    const Ref<Collider2D>& otherRef = sideA ? e.b : e.a;
    Collider2D* self = selfRef.get();
    Collider2D* other = otherRef.get();
    // A collider removed earlier in the delivery hears nothing more.
    if (!Present(self) || !other) return;
    // Only components whose class has this hook hear of the contact: the others' hooks do nothing.
    unsigned hook = e.kind == ContactEvent::Kind::Enter  ? Component::kCollisionEnter
                    : e.kind == ContactEvent::Kind::Exit ? Component::kCollisionExit
                                                         : Component::kTriggerEnter;
    receivers_.clear();
    for (auto& c : self->gameObject().components())
        if (c->frameHooks() & hook) receivers_.emplace_back(c.get());
    Rigidbody2D* body = self->attachedRigidbody();
    if (body && &body->gameObject() != &self->gameObject())
        for (auto& c : body->gameObject().components())
            if (c->frameHooks() & hook) receivers_.emplace_back(c.get());
    if (receivers_.empty()) return;

    // One collision record, reused: its points keep their storage from contact to contact.
    Collision2D& col = collision_;
    if (e.kind != ContactEvent::Kind::Trigger) {
        col.collider.Reset(other);
        col.otherCollider.Reset(self);
        col.rigidbody.Reset(other->attachedRigidbody());
        col.otherRigidbody.Reset(body);
        col.gameObject.Reset(&other->gameObject());
        col.relativeVelocity = sideA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
        // Box2D's normal points from a to b; the receiver's points from the other towards itself.
        Vec2 normal = sideA ? -e.normal : e.normal;
        col.contacts.clear();
        for (int i = 0; i < e.pointCount; ++i) {
            Vec2 rel = sideA ? e.pointVelocityB[i] - e.pointVelocityA[i] : e.pointVelocityA[i] - e.pointVelocityB[i];
            col.contacts.push_back({e.points[i], normal, rel});
        }
    }
    std::vector<Ref<Component>> receivers;
    receivers.swap(receivers_);  // a handler's queries may not reuse it under our feet
    for (auto& r : receivers) {
        Component* c = r.get();
        if (!Present(c) || !Present(selfRef.get()) || !otherRef) continue;
        switch (e.kind) {
            case ContactEvent::Kind::Enter: c->OnCollisionEnter2D(col); break;
            case ContactEvent::Kind::Exit: c->OnCollisionExit2D(col); break;
            case ContactEvent::Kind::Trigger: c->OnTriggerEnter2D(*otherRef); break;
        }
    }
    receivers.clear();
    receivers_.swap(receivers);
}

}  // namespace engine
