#include "engine/ui/UIValueEvent.h"

#include "engine/core/Engine.h"

namespace engine {

void UIValueEvent::Invoke(float value) {
    auto calls = bindings;  // a bound call may rebind
    for (auto& b : calls)
        if (Component* c = b.target.get()) Engine::CallMethod(*c, b.method, value);
    listeners_.Invoke(value);
}

Setter<UIValueEvent> FieldCodec<UIValueEvent>::Compile(const json& v, CompileContext& ctx) {
    // The value takes the place of the constant argument: reuse the UIEvent compiler with a stand-in
    // "arg", after checking what it would word misleadingly.
    json withArg = v;
    if (v.is_array())
        for (size_t i = 0; i < v.size(); ++i) {
            CompileContext::Scope s(ctx, "[" + std::to_string(i) + "]");
            const json& b = v[i];
            if (!b.is_object()) continue;
            if (b.contains("arg")) ctx.Fail("a value event passes its value; drop \"arg\"");
            if (b.contains("type") && b["type"].is_string() && b.contains("method") && b["method"].is_string())
                if (const TypeInfo* type = TypeRegistry::Find(b["type"].get<std::string>()))
                    if (const MethodInfo* m = type->FindMethod(b["method"].get<std::string>()); m && !m->takesArg)
                        ctx.Fail(type->name() + "." + m->name + " takes no argument and cannot receive the value");
            withArg[i]["arg"] = 0.0f;
        }
    Setter<UIEvent> plain = FieldCodec<UIEvent>::Compile(withArg, ctx);
    return [plain](UIValueEvent& e, InstanceContext& ic) {
        UIEvent built;
        plain(built, ic);
        e.bindings = std::move(built.bindings);
    };
}

}  // namespace engine
