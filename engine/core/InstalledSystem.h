#pragma once
#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"

namespace engine {

// An engine system of which one exists at a time, reached through its class: T::Get(), T::Exists().
// It plugs itself into the engine it is made for and unplugs on destruction, if that engine still lives.
template <class T>
class InstalledSystem : public EngineSystem {
public:
    InstalledSystem(const InstalledSystem&) = delete;
    InstalledSystem& operator=(const InstalledSystem&) = delete;

    static T& Get() {
        assert(current_ && "system not installed");
        return *static_cast<T*>(current_);
    }
    static bool Exists() { return current_ != nullptr; }

protected:
    explicit InstalledSystem(Engine& engine) : engine_(engine) {
        assert(!current_ && "one at a time");
        current_ = this;
        engine_.AddSystem(this);
    }
    ~InstalledSystem() override {
        if (Engine::Exists() && &Engine::Get() == &engine_) engine_.RemoveSystem(this);
        if (current_ == this) current_ = nullptr;
    }

    Engine& engine_;

private:
    static inline InstalledSystem* current_ = nullptr;
};

}  // namespace engine
