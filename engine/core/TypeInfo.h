#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Object;
class Component;
class CompileContext;
class InstanceContext;

// The constant argument a bound method call or a delayed call may carry.
using MethodArg = std::variant<std::monostate, bool, int, float, std::string>;

// Applies one compiled field value to a freshly built object.
using FieldSetter = std::function<void(Object& target, InstanceContext& ctx)>;

struct FieldInfo {
    std::string name;
    // Checks a data value and turns it into a setter; reports bad values through the context.
    std::function<FieldSetter(const nlohmann::json& value, CompileContext& ctx)> compile;
};

// Run-time access to one float of an object (a float field, or .x/.y of a Vec2 field); animation tracks write
// through it.
struct FloatAccessor {
    std::string name;
    std::function<float*(Object& target)> get;
};

struct MethodInfo {
    std::string name;
    bool takesArg = false;
    std::function<void(Object& target, const MethodArg& arg)> call;
};

// Reflection entry of a component or data-record class: its name, base, fields and named methods.
class TypeInfo {
public:
    TypeInfo(std::string name, const TypeInfo* base) : name_(std::move(name)), base_(base) {}

    const std::string& name() const { return name_; }
    const TypeInfo* base() const { return base_; }
    bool IsA(const TypeInfo& other) const {
        for (const TypeInfo* t = this; t; t = t->base_)
            if (t == &other) return true;
        return false;
    }
    const FieldInfo* FindField(const std::string& n) const;
    const MethodInfo* FindMethod(const std::string& n) const;
    const FloatAccessor* FindFloat(const std::string& n) const;
    bool CanCreate() const { return static_cast<bool>(create_); }
    std::unique_ptr<Object> Create() const { return create_ ? create_() : nullptr; }

    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<FloatAccessor> floats;

private:
    template <class T> friend class TypeBuilder;
    std::string name_;
    const TypeInfo* base_;
    std::function<std::unique_ptr<Object>()> create_;
};

// All registered classes, by name.
class TypeRegistry {
public:
    static TypeInfo& Add(const std::string& name, const TypeInfo* base);
    static const TypeInfo* Find(const std::string& name);
    static std::vector<const TypeInfo*> All();
};

}  // namespace engine
