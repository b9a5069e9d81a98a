#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Engine;

// A scene object: name, tag, layer, active flag, a transform and an ordered list of components.
class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    int layer() const { return layer_; }
    void SetLayer(int layer);
    bool CompareTag(const std::string& t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    template <class T>
    T* AddComponent() {
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    // Adds an already constructed component (the template loader creates them by class name).
    Component* Attach(std::unique_ptr<Component> c);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(*this, includeInactive, out);
        return out;
    }
    // The same into a list the caller keeps, so a per-frame caller allocates nothing once it has grown.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        CollectInChildren<T>(*this, includeInactive, out);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return FirstInChildren<T>(*this, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool destroyQueued() const { return destroyQueued_; }

    // Runs the deferred creation hooks of this object and its subtree (templates build the whole tree first).
    void AwakeTree();

private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    template <class T>
    static void CollectInChildren(const GameObject& go, bool includeInactive, std::vector<T*>& out) {
        if (!includeInactive && !go.activeInHierarchy()) return;
        for (auto& c : go.components_)
            if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
        for (Transform* child : go.transform_->children())
            CollectInChildren<T>(child->gameObject(), includeInactive, out);
    }
    template <class T>
    static T* FirstInChildren(const GameObject& go, bool includeInactive) {
        if (!includeInactive && !go.activeInHierarchy()) return nullptr;
        for (auto& c : go.components_)
            if (auto* t = ComponentAs<T>(c.get())) return t;
        for (Transform* child : go.transform_->children())
            if (T* t = FirstInChildren<T>(child->gameObject(), includeInactive)) return t;
        return nullptr;
    }
    void RefreshActive(bool parentActive);
    void ActivateComponents();
    void DeactivateComponents();

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool deferAwake_ = false;  // set while a template is being built
    bool destroyQueued_ = false;
    size_t slot_ = 0;  // its place in the engine's object list, so a removal needs no search
};

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
    return gameObject_->GetComponentsInChildren<T>(inc);
}
inline Transform& Component::transform() const { return gameObject_->transform(); }

}  // namespace engine
