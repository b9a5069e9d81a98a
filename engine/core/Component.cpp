#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <unordered_map>

namespace engine {

// Indices are handed out in the order classes are first seen; they only key caches, never the simulation.
int Component::ClassIndexOf(const std::type_info& t) {
    static std::unordered_map<const std::type_info*, int> byAddress;
    static std::vector<const std::type_info*> known;
    // The quick path compares addresses. One class can have several type_info objects, for
    // instance across shared libraries, so an unknown address is then compared by value and takes
    // the index already given to its equal.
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

namespace {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
#pragma GCC diagnostic ignored "-Wpedantic"
using HookFn = void (*)(Component*);
// GCC resolves a virtual member bound to an object to the function it would call: its final overrider.
template <class Hook>
HookFn Resolve(Component& c, Hook h) { return reinterpret_cast<HookFn>(c.*h); }
unsigned OverriddenHooks(Component& c) {
    // Gives the base class's own functions to compare with. A class that overrides Update and
    // OnTriggerEnter2D gets 2 + 32 = 34.
    static Component plain;
    unsigned mask = 0;
    if (Resolve(c, &Component::FixedUpdate) != Resolve(plain, &Component::FixedUpdate)) mask |= Component::kFixedUpdate;
    if (Resolve(c, &Component::Update) != Resolve(plain, &Component::Update)) mask |= Component::kUpdate;
    if (Resolve(c, &Component::LateUpdate) != Resolve(plain, &Component::LateUpdate)) mask |= Component::kLateUpdate;
    if (Resolve(c, &Component::OnCollisionEnter2D) != Resolve(plain, &Component::OnCollisionEnter2D))
        mask |= Component::kCollisionEnter;
    if (Resolve(c, &Component::OnCollisionExit2D) != Resolve(plain, &Component::OnCollisionExit2D))
        mask |= Component::kCollisionExit;
    if (Resolve(c, &Component::OnTriggerEnter2D) != Resolve(plain, &Component::OnTriggerEnter2D))
        mask |= Component::kTriggerEnter;
    return mask;
}
#pragma GCC diagnostic pop
#else
// Without a way to tell, every hook counts as overridden: the frame calls them all, as it always may.
unsigned OverriddenHooks(Component&) { return ~0u; }
#endif
}  // namespace

unsigned Component::frameHooks() const {
    if (hooks_ >= 0) return static_cast<unsigned>(hooks_);  // asked again for every contact it may hear of
    static std::vector<int> byClass;  // -1 until the class is first seen
    auto index = static_cast<size_t>(classIndex());
    if (index >= byClass.size()) byClass.resize(index + 1, -1);
    if (byClass[index] < 0) byClass[index] = static_cast<int>(OverriddenHooks(const_cast<Component&>(*this)));
    hooks_ = byClass[index];
    return static_cast<unsigned>(hooks_);
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (Engine::Exists()) {
        Engine::Get().NoteStructureChange();
        if (on) Engine::Get().NoteStartable();
    }
    if (gameObject_) transform().NoteSubtreeChange();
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

// A repeat of 0 makes it a single call; RunInvokes re-arms an entry only for a repeat above 0.
void Component::Invoke(const std::string& method, float delay) { Engine::Get().AddInvoke(*this, method, delay, 0); }
void Component::InvokeRepeating(const std::string& method, float delay, float repeat) {
    Engine::Get().AddInvoke(*this, method, delay, repeat);
}
void Component::CancelInvoke(const std::string& method) { Engine::Get().CancelInvoke(this, &method); }
// A null method name matches all delayed calls of this component.
void Component::CancelInvoke() { Engine::Get().CancelInvoke(this, nullptr); }
bool Component::IsInvoking(const std::string& method) const { return Engine::Get().IsInvoking(this, method); }

}  // namespace engine
