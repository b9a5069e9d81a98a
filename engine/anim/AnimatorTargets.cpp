#include "engine/anim/AnimatorTargets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Reflection.h"

namespace engine {

void AnimatorTargets::Reset(const AnimatorController* controller) {
    controller_ = controller;
    slots_.assign(controller ? controller->bindings.size() : 0, Slot{});
}

Component* AnimatorTargets::Resolve(GameObject& root, Slot& slot, const AnimatorBinding& b) {
    Transform* t = b.path.empty() ? &root.transform() : root.transform().Find(b.path);
    Component* c = nullptr;
    if (t) c = b.target.kind == TrackTarget::Kind::Field ? FindComponentOfType(t->gameObject(), *b.target.type) : t;
    slot.component.Reset(c);
    slot.found = slot.found || c;
    if (!c && !slot.found && !slot.warned) {
        slot.warned = true;
        Log::Warning("animator on " + root.name + ": nothing to animate at \"" + b.path + "\" " + b.target.text);
    }
    return c;
}

void AnimatorTargets::Write(GameObject& root, int binding, float value) {
    Slot& slot = slots_[static_cast<size_t>(binding)];
    const AnimatorBinding& b = controller_->bindings[static_cast<size_t>(binding)];
    Component* c = slot.component.get();
    if (!c && !(c = Resolve(root, slot, b))) return;
    using Kind = TrackTarget::Kind;
    if (b.target.kind == Kind::Field) {
        *b.target.field->get(*c) = value;
        return;
    }
    auto& t = static_cast<Transform&>(*c);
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
