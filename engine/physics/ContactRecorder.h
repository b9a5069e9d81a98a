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
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

private:
    PhysicsWorld& world_;
};

}  // namespace engine
