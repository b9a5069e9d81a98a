#pragma once
#include <cstdint>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class GameObject;

// The objects an animator's bindings write to, found once and found again when their object goes.
class AnimatorTargets {
public:
    // Forgets every resolved target; sized for the controller's bindings.
    void Reset(const AnimatorController* controller);
    // Writes one binding's value below `root`; a binding whose object or component is missing is skipped.
    void Write(GameObject& root, int binding, float value);
    // What a binding names below `root`, or null (the content check asks this of every template).
    static Component* Find(GameObject& root, const AnimatorBinding& b);

private:
    struct Slot {
        Ref<Component> component;
        float* field = nullptr;  // the animated float of `component`, for field bindings
        bool found = false;   // resolved once: losing it later (a limb came off) is play, not a content fault
        bool warned = false;  // a target that was never there is reported once
        // Not found while the root's subtree stood at this version: searched again only once it moves.
        bool missing = false;
        uint64_t missingAt = 0;
    };
    Component* Resolve(GameObject& root, Slot& slot, const AnimatorBinding& b);
    static void Aim(Slot& slot, Component* c, const AnimatorBinding& b);
    void Survey(GameObject& root);

    const AnimatorController* controller_ = nullptr;
    bool surveyed_ = false;
    std::vector<Slot> slots_;
};

}  // namespace engine
