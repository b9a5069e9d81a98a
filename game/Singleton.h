#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Reflection.h"

// Base of components a scene holds one copy of, reached through their class: T::Instance().
// T is the concrete class itself (class BattleController : public Singleton<BattleController>).
template <class T>
class Singleton : public engine::Component {
public:
    // The registered copy; found by a scene search when the slot is empty. May be null.
    static T* Instance() {
        if (!instance_) {
            T* found = engine::Engine::Get().FindObjectOfType<T>();
            instance_.Reset(found);
            Singleton* base = found;  // the hook is protected in T
            if (base) base->Initialize();
        }
        if (!instance_)
            engine::Log::Warning("[SingletonComponent] Returning null instance for component of type " + TypeName() + ".");
        return instance_.get();
    }

    // True when the slot holds a live copy. No search, no logging.
    static bool Exists() { return static_cast<bool>(instance_); }

    // Registers this copy; false when another one is already registered (that one stays).
    bool SetInstance() {
        T* self = gameObject().template GetComponent<T>();
        if (instance_ && instance_.get() != self) {
            engine::Log::Warning("[SingletonComponent] Instance already set for type " + TypeName());
            return false;
        }
        instance_.Reset(self);
        Initialize();
        return true;
    }

protected:
    // Registration happens in the creation hook; derived classes use OnAwake and OnDestroyed.
    void Awake() final {
        SetInstance();
        OnAwake();
    }
    void OnDestroy() final {
        if (instance_.get() == static_cast<T*>(this)) instance_.Reset();
        OnDestroyed();
    }
    // One-time set-up; overrides call the base version first.
    virtual void OnInitialize() {}
    virtual void OnAwake() {}
    virtual void OnDestroyed() {}

    bool initialized = false;

private:
    // Runs OnInitialize the first time only, whichever way the copy was first reached.
    void Initialize() {
        if (initialized) return;
        OnInitialize();
        initialized = true;
    }
    static std::string TypeName() { return T::StaticType().name(); }
    static inline engine::Ref<T> instance_;
};
