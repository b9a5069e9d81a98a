#pragma once
// Reflection tables: each class registers its fields and named methods once, in its .cpp:
//
//   REFLECT(BattleController, engine::Component) {
//       t.Field("MaxCapacity", &BattleController::MaxCapacity);
//       t.Method("StartFight", &BattleController::StartFight);
//   }
//
// and declares REFLECT_TYPE(BattleController) inside the class. Field values in content files are checked
// and turned into setters once (compile), then applied to every copy (instantiate).
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace engine {

using json = nlohmann::json;

// A broken content file. The message names the file, the place inside it and what is wrong.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a field compiler may ask of the file being compiled.
class CompileContext {
public:
    explicit CompileContext(std::string file) : file_(std::move(file)) {}
    virtual ~CompileContext() = default;

    const std::string& file() const { return file_; }
    [[noreturn]] void Fail(const std::string& what) const;
    std::string Where() const;

    // Path scope for error messages ("Body/LArm: components[1] HingeJoint2D: connectedBody").
    class Scope {
    public:
        Scope(CompileContext& c, std::string part) : c_(c) { c_.where_.push_back(std::move(part)); }
        ~Scope() { c_.where_.pop_back(); }

    private:
        CompileContext& c_;
    };

    // References to objects inside the same template or scene, by path from its root. Returns a slot that
    // the instance context fills; checked once the whole file is known. `component` may be null.
    virtual int RequestObject(const std::string& path, const TypeInfo* component);

private:
    std::string file_;
    std::vector<std::string> where_;
};

// What setters see while a copy is being built: the objects behind the requested paths.
class InstanceContext {
public:
    std::vector<GameObject*> objects;  // by slot from CompileContext::RequestObject
    GameObject* Object(int slot) const {
        return slot >= 0 && static_cast<size_t>(slot) < objects.size() ? objects[static_cast<size_t>(slot)] : nullptr;
    }
};

// Name tables for enumerations, values 0..n-1 in order: REFLECT_ENUM(Team, "RedTeam", "BlueTeam").
template <class E>
struct EnumNames;

#define REFLECT_ENUM(E, ...)                                         \
    template <>                                                      \
    struct engine::EnumNames<E> {                                    \
        static const std::vector<std::string>& names() {             \
            static const std::vector<std::string> n{__VA_ARGS__};    \
            return n;                                                \
        }                                                            \
    }

std::string JsonKind(const json& v);

// Numbers in content stay far inside a float: larger ones are a slip or an attack, and the physics engine
// aborts on the infinities they become. ContentFloat expects a number and fails on one out of range.
inline constexpr double kMaxContentNumber = 1e9;
float ContentFloat(const json& v, CompileContext& ctx);

// Readers for hand-written asset files (clips, controllers, sound recipes): each reports a bad value through
// the context. RequireKnownKeys also fails when `v` is not an object.
inline void RequireKnownKeys(const json& v, std::initializer_list<const char*> allowed, CompileContext& ctx) {
    if (!v.is_object()) ctx.Fail("expected an object, found " + JsonKind(v));
    for (auto& [key, _] : v.items()) {
        bool known = false;
        for (const char* a : allowed) known = known || key == a;
        if (!known) ctx.Fail("unknown setting \"" + key + "\"");
    }
}
inline float ReadFloat(const json& obj, const char* key, float fallback, CompileContext& ctx) {
    if (!obj.contains(key)) return fallback;
    if (!obj[key].is_number()) ctx.Fail(std::string("\"") + key + "\" must be a number, found " + JsonKind(obj[key]));
    CompileContext::Scope s(ctx, key);
    return ContentFloat(obj[key], ctx);
}
inline bool ReadBool(const json& obj, const char* key, bool fallback, CompileContext& ctx) {
    if (!obj.contains(key)) return fallback;
    if (!obj[key].is_boolean()) ctx.Fail(std::string("\"") + key + "\" must be true or false, found " + JsonKind(obj[key]));
    return obj[key].get<bool>();
}
// A required, non-empty string.
inline std::string ReadName(const json& obj, const char* key, CompileContext& ctx) {
    if (!obj.contains(key) || !obj[key].is_string() || obj[key].get<std::string>().empty())
        ctx.Fail(std::string("needs a \"") + key + "\" string");
    return obj[key].get<std::string>();
}

template <class T, class = void>
struct FieldCodec {
    static_assert(sizeof(T) == 0, "no content codec for this field type");
};

template <class T>
using Setter = std::function<void(T&, InstanceContext&)>;

template <>
struct FieldCodec<bool> {
    static Setter<bool> Compile(const json& v, CompileContext& ctx) {
        if (!v.is_boolean()) ctx.Fail("expected true or false, found " + JsonKind(v));
        bool b = v.get<bool>();
        return [b](bool& f, InstanceContext&) { f = b; };
    }
};

template <>
struct FieldCodec<int> {
    static int Parse(const json& v, CompileContext& ctx);
    static Setter<int> Compile(const json& v, CompileContext& ctx) {
        int i = Parse(v, ctx);
        return [i](int& f, InstanceContext&) { f = i; };
    }
};

template <>
struct FieldCodec<float> {
    static Setter<float> Compile(const json& v, CompileContext& ctx) {
        if (!v.is_number()) ctx.Fail("expected a number, found " + JsonKind(v));
        float x = ContentFloat(v, ctx);
        return [x](float& f, InstanceContext&) { f = x; };
    }
};

template <>
struct FieldCodec<std::string> {
    static Setter<std::string> Compile(const json& v, CompileContext& ctx) {
        if (!v.is_string()) ctx.Fail("expected a string, found " + JsonKind(v));
        std::string s = v.get<std::string>();
        return [s](std::string& f, InstanceContext&) { f = s; };
    }
};

template <>
struct FieldCodec<Vec2> {
    static Vec2 Parse(const json& v, CompileContext& ctx);
    static Setter<Vec2> Compile(const json& v, CompileContext& ctx) {
        Vec2 p = Parse(v, ctx);
        return [p](Vec2& f, InstanceContext&) { f = p; };
    }
};

template <>
struct FieldCodec<Vec3> {
    static Vec3 Parse(const json& v, CompileContext& ctx);
    static Setter<Vec3> Compile(const json& v, CompileContext& ctx) {
        Vec3 p = Parse(v, ctx);
        return [p](Vec3& f, InstanceContext&) { f = p; };
    }
};

template <>
struct FieldCodec<Color> {
    static Color Parse(const json& v, CompileContext& ctx);
    static Setter<Color> Compile(const json& v, CompileContext& ctx) {
        Color c = Parse(v, ctx);
        return [c](Color& f, InstanceContext&) { f = c; };
    }
};

int ParseEnum(const json& v, const std::vector<std::string>& names, CompileContext& ctx);

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static Setter<E> Compile(const json& v, CompileContext& ctx) {
        E e = static_cast<E>(ParseEnum(v, EnumNames<E>::names(), ctx));
        return [e](E& f, InstanceContext&) { f = e; };
    }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static Setter<std::vector<E>> Compile(const json& v, CompileContext& ctx) {
        if (!v.is_array()) ctx.Fail("expected a list, found " + JsonKind(v));
        std::vector<Setter<E>> items;
        for (size_t i = 0; i < v.size(); ++i) {
            CompileContext::Scope s(ctx, "[" + std::to_string(i) + "]");
            items.push_back(FieldCodec<E>::Compile(v[i], ctx));
        }
        return [items](std::vector<E>& f, InstanceContext& ic) {
            f.assign(items.size(), E{});
            for (size_t i = 0; i < items.size(); ++i) items[i](f[i], ic);
        };
    }
};

// Object references by path inside the same template or scene ("Body/LArm/LHand/Point").
int CompileObjectPath(const json& v, const TypeInfo* component, CompileContext& ctx);
Component* FindComponentOfType(GameObject& go, const TypeInfo& type);

template <>
struct FieldCodec<Ref<GameObject>> {
    static Setter<Ref<GameObject>> Compile(const json& v, CompileContext& ctx) {
        int slot = CompileObjectPath(v, nullptr, ctx);
        return [slot](Ref<GameObject>& f, InstanceContext& ic) { f.Reset(ic.Object(slot)); };
    }
};

template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static Setter<Ref<T>> Compile(const json& v, CompileContext& ctx) {
        int slot = CompileObjectPath(v, &T::StaticType(), ctx);
        return [slot](Ref<T>& f, InstanceContext& ic) {
            GameObject* go = ic.Object(slot);
            f.Reset(go ? static_cast<T*>(FindComponentOfType(*go, T::StaticType())) : nullptr);
        };
    }
};

// Builds the reflection entry of class T.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    static const TypeInfo& Build(const char* name, const TypeInfo* base, void (*reflect)(TypeBuilder<T>&)) {
        TypeInfo& info = TypeRegistry::Add(name, base);
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.create_ = [] { return std::unique_ptr<Object>(new T()); };
        TypeBuilder<T> b(info);
        reflect(b);
        return info;
    }

    template <class M, class C>
    TypeBuilder& Field(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields.push_back({name, [member](const json& v, CompileContext& ctx) -> FieldSetter {
                                    Setter<M> set = FieldCodec<M>::Compile(v, ctx);
                                    return [member, set](Object& o, InstanceContext& ic) {
                                        set(static_cast<T&>(o).*member, ic);
                                    };
                                }});
        AddFloatAccess(name, member);
        return *this;
    }

    // A check on the field just added: `problem` says what is wrong with a value (empty when it is good), and
    // loading the file fails with that, naming the field.
    TypeBuilder& Require(std::function<std::string(const json& v, CompileContext& ctx)> problem) {
        FieldInfo& f = info_.fields.back();
        f.compile = [inner = f.compile, problem](const json& v, CompileContext& ctx) -> FieldSetter {
            if (std::string why = problem(v, ctx); !why.empty()) ctx.Fail(why);  // the place names the field
            return inner(v, ctx);
        };
        return *this;
    }
    // A number field that must not go below `min` (a price, a mass).
    TypeBuilder& AtLeast(double min) {
        return Require([min](const json& v, CompileContext&) -> std::string {
            if (!v.is_number() || v.get<double>() >= min) return "";
            char least[32];
            std::snprintf(least, sizeof least, "%g", min);
            return std::string("must be ") + least + " or more, got " + v.dump();
        });
    }

    template <class C>
    TypeBuilder& Method(const char* name, void (C::*fn)()) {
        info_.methods.push_back({name, false, [fn](Object& o, const MethodArg&) { (static_cast<T&>(o).*fn)(); }});
        return *this;
    }

    template <class C, class A>
    TypeBuilder& Method(const char* name, void (C::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        info_.methods.push_back({name, true, [fn](Object& o, const MethodArg& a) {
                                     (static_cast<T&>(o).*fn)(ArgAs<Arg>(a));
                                 }});
        return *this;
    }

    template <class Arg>
    static Arg ArgAs(const MethodArg& a) {
        if constexpr (std::is_same_v<Arg, std::string>) {
            auto* s = std::get_if<std::string>(&a);
            return s ? *s : std::string();
        } else if constexpr (std::is_same_v<Arg, bool>) {
            auto* b = std::get_if<bool>(&a);
            return b ? *b : false;
        } else if constexpr (std::is_arithmetic_v<Arg> || std::is_enum_v<Arg>) {
            if (auto* i = std::get_if<int>(&a)) return static_cast<Arg>(*i);
            if (auto* f = std::get_if<float>(&a)) return static_cast<Arg>(*f);
            return Arg{};
        } else {
            static_assert(sizeof(Arg) == 0, "unsupported bound-method argument");
        }
    }

private:
    template <class M, class C>
    void AddFloatAccess(const std::string& name, M C::*member) {
        if constexpr (std::is_same_v<M, float>) {
            info_.floats.push_back({name, [member](Object& o) { return &(static_cast<T&>(o).*member); }});
        } else if constexpr (std::is_same_v<M, Vec2>) {
            info_.floats.push_back({name + ".x", [member](Object& o) { return &(static_cast<T&>(o).*member).x; }});
            info_.floats.push_back({name + ".y", [member](Object& o) { return &(static_cast<T&>(o).*member).y; }});
        }
    }

    TypeInfo& info_;
};

}  // namespace engine

// Inside a reflected class.
#define REFLECT_TYPE(Class)                                                        \
public:                                                                            \
    static const ::engine::TypeInfo& StaticType();                                 \
    const ::engine::TypeInfo& GetType() const override { return StaticType(); }    \
                                                                                   \
public:

// In the class's .cpp, followed by the body that registers fields and methods on `t`.
#define REFLECT(Class, Base)                                                                          \
    static void Reflect_##Class(::engine::TypeBuilder<Class>& t);                                     \
    const ::engine::TypeInfo& Class::StaticType() {                                                   \
        static const ::engine::TypeInfo& info =                                                       \
            ::engine::TypeBuilder<Class>::Build(#Class, &Base::StaticType(), &Reflect_##Class);       \
        return info;                                                                                  \
    }                                                                                                 \
    [[maybe_unused]] static const bool kRegistered_##Class = (Class::StaticType(), true);             \
    static void Reflect_##Class([[maybe_unused]] ::engine::TypeBuilder<Class>& t)
