#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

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
