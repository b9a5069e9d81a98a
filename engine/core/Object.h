#pragma once
#include <memory>
#include <type_traits>

namespace engine {

class TypeInfo;

// Shared liveness flag: outlives the object it describes so that weak references can test it.
struct Lifetime {
    bool alive = true;
};

// Base of everything that lives in a scene and can be destroyed (game objects and components).
class Object {
public:
    Object() : lifetime_(std::make_shared<Lifetime>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { lifetime_->alive = false; }

    bool IsAlive() const { return lifetime_->alive; }
    // Reflection entry of the concrete class (fields and named methods).
    virtual const TypeInfo& GetType() const;
    static const TypeInfo& StaticType();
    const std::shared_ptr<Lifetime>& lifetime() const { return lifetime_; }

protected:
    // Called by the engine when the object is removed, before the memory goes.
    void MarkDead() { lifetime_->alive = false; }
    friend class Engine;
    friend class GameObject;

private:
    std::shared_ptr<Lifetime> lifetime_;
};

// Weak reference to a scene object: reads as empty once its target has been removed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) {
        Reset(o.get());
    }

    T* get() const { return (ptr_ && life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void Reset(T* p = nullptr) {
        ptr_ = p;
        life_ = p ? static_cast<const Object*>(p)->lifetime() : nullptr;
    }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Lifetime> life_;
};

}  // namespace engine
