/*
 * Registers the root classes for reflection and converts JSON content into ints, floats, vectors,
 * colours, enum indices and object references. Each parser checks the shape of its value first and
 * reports a bad one through CompileContext::Fail, which throws a ContentError, so a parser that
 * returns has accepted its input.
 */
#include "engine/data/Reflection.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

const TypeInfo& Object::StaticType() {
    // The static reference makes Add run once; a second call with the same name would abort the
    // program.
    static const TypeInfo& info = TypeRegistry::Add("Object", nullptr);
    return info;
}
const TypeInfo& Object::GetType() const { return StaticType(); }

const TypeInfo& Component::GetType() const { return StaticType(); }
const TypeInfo& Transform::GetType() const { return StaticType(); }

REFLECT(Component, Object) {}
REFLECT(Transform, Component) {}

// Joins the nested locations outermost first as stored: entries "a" and "b" give "a: b", which
// Fail puts between the file name and the message.
std::string CompileContext::Where() const {
    std::string w;
    for (auto& p : where_) w += (w.empty() ? "" : ": ") + p;
    return w;
}

void CompileContext::Fail(const std::string& what) const {
    std::string w = Where();
    throw ContentError(file_ + (w.empty() ? "" : ": " + w) + ": " + what);
}

// Refuses every path; CompileObjectPath gets here only with a non-empty one.
int CompileContext::RequestObject(const std::string& path, const TypeInfo*) {
    Fail("object reference '" + path + "' is not allowed here (only inside a template or scene)");
}

std::string JsonKind(const json& v) {
    switch (v.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "an integer";
        case json::value_t::number_float: return "a number";
        case json::value_t::string: return "the string \"" + v.get<std::string>() + "\"";
        case json::value_t::array: return "a list";
        case json::value_t::object: return "an object";
        default: return "an unknown value";
    }
}

int FieldCodec<int>::Parse(const json& v, CompileContext& ctx) {
    if (v.is_number_integer() || v.is_number_unsigned()) {
        long long i = v.get<long long>();
        if (i < INT32_MIN || i > INT32_MAX) ctx.Fail("integer out of range");
        return static_cast<int>(i);
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // Whole floats are accepted, so 3.0 becomes 3 while 2.5 falls through to Fail. The 2e9
        // bound keeps the cast inside the range of int, since converting a larger double is
        // undefined.
        if (std::floor(d) == d && std::fabs(d) < 2e9) return static_cast<int>(d);
    }
    ctx.Fail("expected an integer, found " + JsonKind(v));
}

float ContentFloat(const json& v, CompileContext& ctx) {
    double d = v.get<double>();
    // Written as a negated <= so that NaN, which fails every comparison, is refused too.
    if (!(std::fabs(d) <= kMaxContentNumber)) ctx.Fail(v.dump() + " is out of range (at most 1e9 either way)");
    return static_cast<float>(d);
}

// Indexes without a bounds check, so callers must first make sure that v is an array with more
// than i elements.
static float NumberAt(const json& v, size_t i, CompileContext& ctx) {
    if (!v[i].is_number()) ctx.Fail("expected numbers in the list, found " + JsonKind(v[i]));
    return ContentFloat(v[i], ctx);
}

Vec2 FieldCodec<Vec2>::Parse(const json& v, CompileContext& ctx) {
    if (!v.is_array() || v.size() != 2) ctx.Fail("expected [x, y], found " + JsonKind(v));
    return {NumberAt(v, 0, ctx), NumberAt(v, 1, ctx)};
}

Vec3 FieldCodec<Vec3>::Parse(const json& v, CompileContext& ctx) {
    if (!v.is_array() || v.size() < 2 || v.size() > 3) ctx.Fail("expected [x, y] or [x, y, z], found " + JsonKind(v));
    return {NumberAt(v, 0, ctx), NumberAt(v, 1, ctx), v.size() == 3 ? NumberAt(v, 2, ctx) : 0.0f};
}

Color FieldCodec<Color>::Parse(const json& v, CompileContext& ctx) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Reads two hex digits and scales them to 0..1: "#ff8000" gives 1, 128/255 (about
            // 0.502) and 0, with alpha 1 because the string has only 7 characters.
            auto hex = [&](size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
            // An exception from stoi is dropped on purpose: control reaches the Fail below, which
            // names the place in the content.
            try {
                return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
            } catch (const std::exception&) {
            }
        }
        ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found " + JsonKind(v));
    }
    if (!v.is_array() || v.size() < 3 || v.size() > 4) ctx.Fail("expected [r, g, b] or [r, g, b, a], found " + JsonKind(v));
    // List channels are taken as written, neither divided by 255 nor clamped, so full red is [1,
    // 0, 0].
    return {NumberAt(v, 0, ctx), NumberAt(v, 1, ctx), NumberAt(v, 2, ctx), v.size() == 4 ? NumberAt(v, 3, ctx) : 1.0f};
}

// Returns a position in names, so their order must match the enum's values. With three names, the
// third name and the number 2 both give 2, while 3 is refused.
int ParseEnum(const json& v, const std::vector<std::string>& names, CompileContext& ctx) {
    if (v.is_string()) {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == v.get<std::string>()) return static_cast<int>(i);
    } else if (v.is_number_integer() || v.is_number_unsigned()) {
        long long i = v.get<long long>();
        if (i >= 0 && static_cast<size_t>(i) < names.size()) return static_cast<int>(i);
    }
    std::string all;
    for (auto& n : names) all += (all.empty() ? "" : ", ") + n;
    ctx.Fail("expected one of " + all + ", found " + JsonKind(v));
}

// Null and the empty string both mean no object and give -1; other paths give whatever index the
// context assigns.
int CompileObjectPath(const json& v, const TypeInfo* component, CompileContext& ctx) {
    if (v.is_null()) return -1;
    if (!v.is_string()) ctx.Fail("expected an object path, found " + JsonKind(v));
    std::string path = v.get<std::string>();
    if (path.empty()) return -1;
    return ctx.RequestObject(path, component);
}

// Returns the first match in component order, derived classes included, or null. The object keeps
// ownership of the component.
Component* FindComponentOfType(GameObject& go, const TypeInfo& type) {
    for (auto& c : go.components())
        if (c->GetType().IsA(type)) return c.get();
    return nullptr;
}

}  // namespace engine
