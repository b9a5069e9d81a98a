/*
 * Looks up reflected members by name and holds the process-wide table of registered classes. The
 * member lookups search a class first and then its bases, so a derived entry hides a base entry of
 * the same name. TypeRegistry::Add hands back a mutable entry for its caller to fill.
 */
#include "engine/core/TypeInfo.h"

#include "engine/core/Object.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace engine {
namespace {
// Built on the first call, so classes can register during static initialisation in whatever order
// their files run. Entries sit behind unique_ptr and are not removed, so pointers to them stay
// good.
std::map<std::string, std::unique_ptr<TypeInfo>>& registry() {
    static std::map<std::string, std::unique_ptr<TypeInfo>> r;
    return r;
}
}  // namespace

// The result points into the fields vector, so adding fields to that class later can invalidate
// it.
const FieldInfo* TypeInfo::FindField(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (auto& m : t->methods)
            if (m.name == n) return &m;
    return nullptr;
}

const FloatAccessor* TypeInfo::FindFloat(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (auto& f : t->floats)
            if (f.name == n) return &f;
    return nullptr;
}

TypeInfo& TypeRegistry::Add(const std::string& name, const TypeInfo* base) {
    auto& slot = registry()[name];
    // operator[] leaves a null slot for a new name; a filled one means the name is taken.
    if (slot) {
        // Content names classes, so two classes of one name would silently share a table.
        std::fprintf(stderr, "two classes are registered under the name %s\n", name.c_str());
        std::abort();
    }
    slot = std::make_unique<TypeInfo>(name, base);
    return *slot;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [_, t] : registry()) out.push_back(t.get());
    return out;
}

}  // namespace engine
