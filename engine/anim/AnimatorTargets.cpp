/*
 * Writes animated floats into the transforms and component fields that a controller's bindings
 * name. The first Write looks up every target and caches it in a slot; later writes use the slot
 * and search again only when its component reference is empty. Slots run parallel to the
 * controller's bindings, so Reset must have been given the controller before any Write, and the
 * binding index must lie within its list.
 */
#include "engine/anim/AnimatorTargets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Reflection.h"

namespace engine {

// Replacing all slots also clears their found and warned flags, and the next Write surveys again.
// The controller is held by plain pointer and must outlive its use here.
void AnimatorTargets::Reset(const AnimatorController* controller) {
    controller_ = controller;
    surveyed_ = false;
    slots_.assign(controller ? controller->bindings.size() : 0, Slot{});
}

// An empty path means the root itself. For transform bindings the Transform is returned as the
// component, which is what makes the cast in Write valid.
Component* AnimatorTargets::Find(GameObject& root, const AnimatorBinding& b) {
    Transform* t = b.path.empty() ? &root.transform() : root.transform().Find(b.path);
    if (!t) return nullptr;
    return b.target.kind == TrackTarget::Kind::Field ? FindComponentOfType(t->gameObject(), *b.target.type) : t;
}

// The field's address is the component's for as long as it lives, so it is asked once per target.
void AnimatorTargets::Aim(Slot& slot, Component* c, const AnimatorBinding& b) {
    slot.component.Reset(c);
    slot.field = c && b.target.kind == TrackTarget::Kind::Field ? b.target.field->get(*c) : nullptr;
}

// Every target is looked up at the first write, so one whose clip first plays after its object is gone
// still counts as having been there.
void AnimatorTargets::Survey(GameObject& root) {
    surveyed_ = true;
    for (size_t i = 0; i < slots_.size(); ++i) {
        Component* c = Find(root, controller_->bindings[i]);
        Aim(slots_[i], c, controller_->bindings[i]);
        slots_[i].found = c != nullptr;
    }
}

// Runs on each write while the target is missing, so an object that appears later is picked up.
// One found earlier and then lost gives null without a warning.
Component* AnimatorTargets::Resolve(GameObject& root, Slot& slot, const AnimatorBinding& b) {
    Component* c = Find(root, b);
    Aim(slot, c, b);
    slot.found = slot.found || c;
    if (!c && !slot.found && !slot.warned) {
        slot.warned = true;
        Log::Warning("animator on " + root.name + ": nothing to animate at \"" + b.path + "\" " + b.target.text);
    }
    return c;
}

void AnimatorTargets::Write(GameObject& root, int binding, float value) {
    if (!surveyed_) Survey(root);
    Slot& slot = slots_[static_cast<size_t>(binding)];
    const AnimatorBinding& b = controller_->bindings[static_cast<size_t>(binding)];
    Component* c = slot.component.get();
    if (!c && !(c = Resolve(root, slot, b))) return;
    using Kind = TrackTarget::Kind;
    if (b.target.kind == Kind::Field) {
        *slot.field = value;
        return;
    }
    auto& t = static_cast<Transform&>(*c);
    // The setters take whole vectors, so the other axes are read first and passed back: writing 5
    // to X of (1, 2, 3) gives (5, 2, 3).
    Vec3 p = t.localPosition(), s = t.localScale();
    switch (b.target.kind) {
        case Kind::LocalRotation: t.SetLocalRotation(value); break;
        case Kind::LocalPositionX: t.SetLocalPosition({value, p.y, p.z}); break;
        case Kind::LocalPositionY: t.SetLocalPosition({p.x, value, p.z}); break;
        case Kind::LocalScaleX: t.SetLocalScale({value, s.y, s.z}); break;
        case Kind::LocalScaleY: t.SetLocalScale({s.x, value, s.z}); break;
        case Kind::Field: break;
    }
}

}  // namespace engine
