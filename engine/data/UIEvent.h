#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/data/Reflection.h"

namespace engine {

// An event that content can bind to named methods ({"target": path, "type": class, "method": name,
// "arg": constant}) and code can listen to. Bound calls run first, in their listed order, then listeners.
class UIEvent {
public:
    struct Binding {
        Ref<Component> target;
        std::string method;
        MethodArg arg;
    };

    EventToken AddListener(Event<>::Fn fn) { return listeners_.Subscribe(std::move(fn)); }
    EventToken AddListener(const Object* owner, Event<>::Fn fn) { return listeners_.Subscribe(owner, std::move(fn)); }
    void RemoveListener(EventToken t) { listeners_.Unsubscribe(t); }
    void RemoveAllListeners() { listeners_.Clear(); }
    int listenerCount() const { return listeners_.Count(); }
    void Invoke();

    std::vector<Binding> bindings;

private:
    Event<> listeners_;
};

template <>
struct FieldCodec<UIEvent> {
    static Setter<UIEvent> Compile(const json& v, CompileContext& ctx);
};

}  // namespace engine
