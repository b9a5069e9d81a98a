#pragma once
#include <box2d/box2d.h>

namespace engine {

class PhysicsWorld;

// Box2D's callbacks for one world. It only records and answers: contacts become events delivered after
// the step, the filter asks the layer matrix, and implicit destructions clear the components' pointers.
class ContactRecorder : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
public:
    explicit ContactRecorder(PhysicsWorld& world) : world_(world) {}

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    // Box2D solves a contact's two points one after the other, in the order its manifold lists them, and
    // that order does not mirror: a box pressed into the floor comes out turning the same way at +x and
    // at -x. Both points are put in an order that does (the one farther from x = 0 first), so a world and
    // its mirror image are solved alike; the recorded contact points keep that order too.
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    static void MirrorOrder(b2Contact& contact);
    // The broad phase offers every pair of overlapping boxes, same-team pairs of a crowd included, and most
    // are turned down by the layer matrix: the fixture carries its collider's layer in its filter data, so
    // that answer needs nothing beyond the two fixtures in hand.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    static b2Filter LayerFilter(int layer);
    static int FixtureLayer(const b2Fixture& f) { return f.GetFilterData().categoryBits; }
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

private:
    PhysicsWorld& world_;
};

}  // namespace engine
