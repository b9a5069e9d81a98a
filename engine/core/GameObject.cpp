/*
 * Runs component creation, enable and disable hooks as objects are built, switched on or off, and
 * woken. Attaching a component or changing the active state runs hooks at once, unless the tree is
 * deferred; then AwakeTree runs them later. Per-component flags record which hooks have run, so
 * the activation pass can be repeated without waking a component twice.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

GameObject::GameObject(std::string n) : name(std::move(n)) {
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Every component is marked dead before any is freed, so none still looks alive while its
    // siblings are being destroyed.
    for (auto& c : components_) c->MarkDead();
    MarkDead();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("layer " + std::to_string(layer) + " is outside 0..31 on " + name);
        return;
    }
    layer_ = layer;
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    if (Engine::Exists()) Engine::Get().Register(raw);
    if (!deferAwake_ && activeInHierarchy_) {
        raw->awoken_ = true;
        raw->Awake();
        // Checked again because Awake may have disabled the component, queued its removal or
        // switched the object off.
        if (raw->enabled_ && !raw->destroyQueued_ && activeInHierarchy_) {
            raw->enabledCalled_ = true;
            raw->OnEnable();
        }
    }
    return raw;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    Transform* p = transform_->parent();
    // A root counts as having an active parent. Under an inactive parent, SetActive(true) changes
    // only activeSelf_, and no hooks run.
    RefreshActive(p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Children depend on this object only through this flag, so when it is unchanged the whole
    // subtree can be skipped.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (Engine::Exists()) {
        Engine::Get().NoteStructureChange();
        if (now) Engine::Get().NoteStartable();
    }
    transform_->NoteSubtreeChange();
    if (!deferAwake_) {
        if (now)
            ActivateComponents();
        else
            DeactivateComponents();
    }
    for (Transform* c : transform_->children()) c->gameObject().RefreshActive(now);
}

void GameObject::ActivateComponents() {
    // Index loop: a hook may add components to this object.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
        Component* c = components_[i].get();
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy_) {
            c->enabledCalled_ = true;
            c->OnEnable();
        }
    }
}

void GameObject::DeactivateComponents() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (Engine::Exists()) Engine::Get().StopRoutines(c);
        // OnDisable runs only to match an earlier OnEnable.
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    }
}

void GameObject::AwakeTree() {
    // Pre-order: a parent's hooks run before its children's, all after the whole tree exists.
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        order.push_back(g);
        auto& kids = g->transform_->children();
        // Pushed in reverse so the first child is popped first: children A, B give A, A's subtree,
        // then B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    // Cleared on the whole tree first, so a component that a hook attaches anywhere in it wakes at
    // once if its object is active.
    for (GameObject* g : order) g->deferAwake_ = false;
    if (Engine::Exists()) Engine::Get().NoteStartable();  // their components wake below
    for (GameObject* g : order)
        if (g->IsAlive() && g->activeInHierarchy_) g->ActivateComponents();
}

}  // namespace engine
