#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class TypeInfo;
class Routine;
struct Collision2D;
class Collider2D;

// Base of everything attachable to a game object. Hooks are called by the engine in the frame order.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    // Whether Update and LateUpdate run in a still frame too (Engine::StillFrame): only what looks on, never
    // what takes part in the world.
    virtual bool RunsWhileStill() const { return false; }
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}

    const TypeInfo& GetType() const override;
    static const TypeInfo& StaticType();

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, awake, and its object is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Timed routines owned by this component; they end when it is destroyed or its object is deactivated.
    void StartCoroutine(Routine routine);
    void StopAllCoroutines();

    // Delayed calls of a named method from this class's method table.
    void Invoke(const std::string& method, float delaySeconds);
    void InvokeRepeating(const std::string& method, float delaySeconds, float repeatSeconds);
    void CancelInvoke(const std::string& method);
    void CancelInvoke();
    bool IsInvoking(const std::string& method) const;

    bool awoken() const { return awoken_; }
    // Destroy(this) was called and the removal is waiting for the end of the frame.
    bool destroyQueued() const { return destroyQueued_; }
    bool started() const { return started_; }

    // A small number for the concrete class, the same for every component of that class in this process.
    int classIndex() const {
        if (classIndex_ < 0) classIndex_ = ClassIndexOf(typeid(*this));
        return classIndex_;
    }
    // Which of the per-frame and contact hooks the concrete class overrides, so the frame and the physics
    // world call only those that do something.
    enum Hooks : unsigned {
        kFixedUpdate = 1,
        kUpdate = 2,
        kLateUpdate = 4,
        kCollisionEnter = 8,
        kCollisionExit = 16,
        kTriggerEnter = 32
    };
    unsigned frameHooks() const;
    // Registration order in the engine (0 when not registered): a name for the component that every run of
    // the same battle shares, unlike its address.
    uint64_t serial() const { return serial_; }

private:
    friend class GameObject;
    friend class Engine;
    static int ClassIndexOf(const std::type_info& t);
    mutable int classIndex_ = -1;
    mutable int hooks_ = -1;  // frameHooks' answer, once known
    uint64_t serial_ = 0;  // registration order in the engine, 0 when not registered
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyQueued_ = false;
    // Where it waits for its Start in the engine's lists (-1: not waiting), so a removal needs no search.
    int32_t startSlot_ = -1;
    bool startingNow_ = false;  // the slot is in the list being started at this moment
    // Whether it ever ran a routine or scheduled a delayed call: most never do, and their removal then
    // needs no search of those lists.
    bool hadRoutine_ = false;
    bool hadInvoke_ = false;
};

namespace detail {
constexpr int32_t kCastUnknown = INT32_MIN;
constexpr int32_t kCastNone = INT32_MIN + 1;
// Per target class: for each concrete class index, where T sits inside it (or that it is not a T).
template <class T>
std::vector<int32_t>& CastTable() {
    static std::vector<int32_t> table;
    return table;
}
template <class T>
T* LearnCast(Component* c, int index) {
    T* t = dynamic_cast<T*>(c);
    auto& table = CastTable<T>();
    if (static_cast<int>(table.size()) <= index) table.resize(static_cast<size_t>(index) + 1, kCastUnknown);
    table[static_cast<size_t>(index)] =
        t ? static_cast<int32_t>(reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c)) : kCastNone;
    return t;
}
}  // namespace detail

// The component as a T, or null: dynamic_cast's answer, worked out once per concrete class and then read
// back by class index, so a type check in a hot loop compares integers instead of type names.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        int index = c->classIndex();
        const auto& table = detail::CastTable<std::remove_cv_t<T>>();
        if (index < static_cast<int>(table.size())) {
            int32_t offset = table[static_cast<size_t>(index)];
            if (offset == detail::kCastNone) return nullptr;
            if (offset != detail::kCastUnknown) return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
        }
        return detail::LearnCast<std::remove_cv_t<T>>(c, index);
    }
}

}  // namespace engine
