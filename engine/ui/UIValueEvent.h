#pragma once
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/data/UIEvent.h"

namespace engine {

// An event that carries a value (a slider's). Content binds it like a UIEvent, naming a method that takes
// one argument and giving no "arg": the bound method receives the value. Bound calls run first, then listeners.
class UIValueEvent {
public:
    EventToken AddListener(std::function<void(float)> fn) { return listeners_.Subscribe(std::move(fn)); }
    EventToken AddListener(const Object* owner, std::function<void(float)> fn) {
        return listeners_.Subscribe(owner, std::move(fn));
    }
    void RemoveListener(EventToken t) { listeners_.Unsubscribe(t); }
    void RemoveAllListeners() { listeners_.Clear(); }
    void Invoke(float value);

    std::vector<UIEvent::Binding> bindings;  // their `arg` is unused

private:
    Event<float> listeners_;
};

template <>
struct FieldCodec<UIValueEvent> {
    static Setter<UIValueEvent> Compile(const json& v, CompileContext& ctx);
};

}  // namespace engine
