#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <unordered_map>

namespace engine {

// Indices are handed out in the order classes are first seen; they only key caches, never the simulation.
int Component::ClassIndexOf(const std::type_info& t) {
    static std::unordered_map<const std::type_info*, int> byAddress;
    static std::vector<const std::type_info*> known;
    if (auto it = byAddress.find(&t); it != byAddress.end()) return it->second;
    int index = -1;
    for (size_t i = 0; i < known.size() && index < 0; ++i)
        if (*known[i] == t) index = static_cast<int>(i);
    if (index < 0) {
        index = static_cast<int>(known.size());
        known.push_back(&t);
    }
    byAddress.emplace(&t, index);
    return index;
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!awoken_ || !gameObject_->activeInHierarchy()) return;
    if (on && !enabledCalled_) {
        enabledCalled_ = true;
        OnEnable();
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const { return enabled_ && awoken_ && gameObject_->activeInHierarchy(); }

void Component::StartCoroutine(Routine routine) { Engine::Get().StartRoutine(*this, std::move(routine)); }
void Component::StopAllCoroutines() { Engine::Get().StopRoutines(this); }

void Component::Invoke(const std::string& method, float delay) { Engine::Get().AddInvoke(*this, method, delay, 0); }
void Component::InvokeRepeating(const std::string& method, float delay, float repeat) {
    Engine::Get().AddInvoke(*this, method, delay, repeat);
}
void Component::CancelInvoke(const std::string& method) { Engine::Get().CancelInvoke(this, &method); }
void Component::CancelInvoke() { Engine::Get().CancelInvoke(this, nullptr); }
bool Component::IsInvoking(const std::string& method) const { return Engine::Get().IsInvoking(this, method); }

}  // namespace engine
