/*
 * Compiles a content list of bound calls into a setter that fills a UIEvent, and runs those calls
 * when the event fires. Class, method and argument are checked once at compile time, while the
 * target stays a slot number until the setter resolves it for each new copy. Invoke then calls the
 * stored bindings before the listeners.
 */
#include "engine/data/UIEvent.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// A binding with no target component is skipped and the others still run.
void UIEvent::Invoke() {
    auto calls = bindings;  // a bound call may rebind
    for (auto& b : calls)
        if (Component* c = b.target.get()) Engine::CallMethod(*c, b.method, b.arg);
    listeners_.Invoke();
}

namespace {
// The way a number is written decides its type: 3 is passed as an int, 3.0 as a float. Null, lists
// and objects fail.
MethodArg ArgFromJson(const json& v, CompileContext& ctx) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number_integer() || v.is_number_unsigned()) return v.get<int>();
    if (v.is_number_float()) return ContentFloat(v, ctx);
    if (v.is_string()) return v.get<std::string>();
    ctx.Fail("a bound call's \"arg\" must be a boolean, number or string, found " + JsonKind(v));
}
}  // namespace

Setter<UIEvent> FieldCodec<UIEvent>::Compile(const json& v, CompileContext& ctx) {
    if (!v.is_array()) ctx.Fail("expected a list of bound calls, found " + JsonKind(v));
    struct Plan {
        int slot;
        const TypeInfo* type;
        std::string method;
        MethodArg arg;
    };
    std::vector<Plan> plans;
    for (size_t i = 0; i < v.size(); ++i) {
        CompileContext::Scope s(ctx, "[" + std::to_string(i) + "]");
        const json& b = v[i];
        if (!b.is_object() || !b.contains("type") || !b.contains("method") || !b["type"].is_string() ||
            !b["method"].is_string())
            ctx.Fail("a bound call needs \"target\", \"type\" and \"method\"");
        for (auto& [key, _] : b.items())
            if (key != "target" && key != "type" && key != "method" && key != "arg")
                ctx.Fail("unknown bound-call field \"" + key + "\"");
        const TypeInfo* type = TypeRegistry::Find(b["type"].get<std::string>());
        if (!type || !type->IsA(Component::StaticType())) ctx.Fail("unknown component class \"" + b["type"].get<std::string>() + "\"");
        const MethodInfo* m = type->FindMethod(b["method"].get<std::string>());
        if (!m) ctx.Fail(type->name() + " has no bindable method \"" + b["method"].get<std::string>() + "\"");
        // The presence of "arg" must match the method exactly, so a forgotten or surplus argument
        // is caught at load rather than at the call.
        if (m->takesArg != b.contains("arg"))
            ctx.Fail(type->name() + "." + m->name + (m->takesArg ? " needs an \"arg\"" : " takes no \"arg\""));
        Plan p{-1, type, m->name, {}};
        {
            CompileContext::Scope ts(ctx, "target");
            // A missing "target" is treated like a written ".".
            p.slot = CompileObjectPath(b.value("target", json(".")), type, ctx);
        }
        if (b.contains("arg")) p.arg = ArgFromJson(b["arg"], ctx);
        plans.push_back(std::move(p));
    }
    // The plans are captured by value because the setter outlives this call. Clearing first makes
    // the content's list replace existing bindings, and an unresolved target keeps its place as
    // null.
    return [plans](UIEvent& e, InstanceContext& ic) {
        e.bindings.clear();
        for (auto& p : plans) {
            GameObject* go = ic.Object(p.slot);
            e.bindings.push_back({go ? FindComponentOfType(*go, *p.type) : nullptr, p.method, p.arg});
        }
    };
}

}  // namespace engine
