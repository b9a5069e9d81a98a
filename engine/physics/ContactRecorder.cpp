/*
 * Turns Box2D's callbacks into engine terms. Contact begins and ends are copied by value into
 * events handed to the world, so nothing later depends on the b2Contact. The pair filter answers
 * from layers and ignored pairs, and objects Box2D destroys along with a body are reported to
 * their owners. Fixtures and joints lead back to their engine objects through the user data
 * pointer.
 */
#include "engine/physics/ContactRecorder.h"

#include <cmath>
#include <utility>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

Vec2 ToVec(b2Vec2 v) { return {v.x, v.y}; }

ContactEvent EventOf(b2Contact& contact, ContactEvent::Kind kind) {
    ContactEvent e;
    e.kind = kind;
    e.a.Reset(ColliderOf(contact.GetFixtureA()));
    e.b.Reset(ColliderOf(contact.GetFixtureB()));
    b2Body* ba = contact.GetFixtureA()->GetBody();
    b2Body* bb = contact.GetFixtureB()->GetBody();
    e.velocityA = ToVec(ba->GetLinearVelocity());
    e.velocityB = ToVec(bb->GetLinearVelocity());
    // Only a solid contact's beginning has points worth copying: sensors produce no manifold, and
    // an ended contact no longer touches.
    if (kind != ContactEvent::Kind::Enter) return e;
    b2WorldManifold m;
    contact.GetWorldManifold(&m);
    e.normal = ToVec(m.normal);
    e.pointCount = contact.GetManifold()->pointCount;
    for (int i = 0; i < e.pointCount; ++i) {
        e.points[i] = ToVec(m.points[i]);
        e.pointVelocityA[i] = ToVec(ba->GetLinearVelocityFromWorldPoint(m.points[i]));
        e.pointVelocityB[i] = ToVec(bb->GetLinearVelocityFromWorldPoint(m.points[i]));
    }
    return e;
}

}  // namespace

void ContactRecorder::BeginContact(b2Contact* contact) {
    // Reorder first, so the event lists its points in the order the solver will use.
    MirrorOrder(*contact);
    bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    world_.Record(EventOf(*contact, trigger ? ContactEvent::Kind::Trigger : ContactEvent::Kind::Enter));
}

void ContactRecorder::EndContact(b2Contact* contact) {
    // Triggers have no exit hook.
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) return;
    world_.Record(EventOf(*contact, ContactEvent::Kind::Exit));
}

// Box2D recomputes the manifold at each update, which undoes an earlier swap.
void ContactRecorder::PreSolve(b2Contact* contact, const b2Manifold*) { MirrorOrder(*contact); }

// Puts the point farther from x = 0 first, so mirrored contacts are solved in mirrored order: x =
// 1, 3 is swapped to 3, 1, matching -3, -1. Whole manifold points move, keeping ids and impulses
// together for warm starting.
void ContactRecorder::MirrorOrder(b2Contact& contact) {
    b2Manifold* manifold = contact.GetManifold();
    if (manifold->pointCount != 2) return;
    b2WorldManifold world;
    contact.GetWorldManifold(&world);
    float first = std::fabs(world.points[0].x), second = std::fabs(world.points[1].x);
    // Points as far from the middle either way (a contact across x = 0) keep Box2D's order.
    if (second > first + 1e-6f) std::swap(manifold->points[0], manifold->points[1]);
}

bool ContactRecorder::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // A fixture that no collider made (none in the game) collides with everything.
    if (!a->GetUserData().pointer || !b->GetUserData().pointer) return true;
    if (!world_.LayersCollide(FixtureLayer(*a), FixtureLayer(*b))) return false;
    return !world_.IsIgnored(*ColliderOf(a), *ColliderOf(b));
}

b2Filter ContactRecorder::LayerFilter(int layer) {
    b2Filter f;
    // Masked to 0..31, so layer 33 would read as 1.
    f.categoryBits = static_cast<uint16>(layer & 31);  // a layer number, read back by FixtureLayer only
    f.maskBits = 0xFFFF;
    f.groupIndex = 0;
    return f;
}

// Box2D calls this only for joints destroyed implicitly with a body, not for an explicit
// DestroyJoint.
void ContactRecorder::SayGoodbye(b2Joint* joint) {
    if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) j->JointGone();
}

void ContactRecorder::SayGoodbye(b2Fixture* fixture) {
    if (Collider2D* c = ColliderOf(fixture)) c->FixtureGone(fixture);
}

}  // namespace engine
