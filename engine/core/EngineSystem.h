#pragma once

namespace engine {

class GameObject;
class Component;

// A subsystem plugged into the frame (input, physics, animation, drawing). Hooks default to nothing.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void PollInput() {}                       // 1. before the fixed steps
    virtual void PhysicsStep(float /*dt*/) {}         // 2. after FixedUpdate, once per fixed step
    virtual void BeforeUpdate() {}                    // 3. after the fixed steps, before Start and Update (UI pointer events)
    virtual void AnimatorsAdvance(float /*dt*/) {}    // 5. after routines and delayed calls
    virtual void LateAdvance(float /*dt*/) {}         // 6. after LateUpdate (tweens, particles)
    virtual void Draw() {}                            // 7.
    virtual void FrameEnd() {}                        // 8. after removals (scene loading)
    virtual void OnComponentRemoved(Component&) {}    // before a component's memory goes
};

}  // namespace engine
