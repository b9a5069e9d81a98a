/*
 * Reads the physics settings file into a PhysicsSettings, checking as it goes. Load starts from
 * the defaults, overrides what the file mentions, registers layer names and then applies the
 * collision rules. Failed checks end in ctx.Fail, which must not return, since the code after them
 * uses the value unguarded. Layer names go straight into the shared Layers registry, while the
 * rest reaches the caller through the returned struct.
 */
#include "engine/physics/PhysicsSettings.h"

#include <cmath>
#include <set>

#include "engine/core/Layers.h"
#include "engine/data/Reflection.h"
#include "engine/data/Resources.h"

namespace engine {
namespace {

// Outside 0..31, so it cannot be mistaken for a layer.
constexpr int kAllLayers = -1;

// An unknown key is an error, so a misspelt field does not silently leave a default in force.
void CheckKeys(const json& obj, const std::set<std::string>& allowed, CompileContext& ctx) {
    for (auto& [key, _] : obj.items())
        if (!allowed.count(key)) ctx.Fail("unknown field \"" + key + "\"");
}

void ReadLayers(const json& list, CompileContext& ctx) {
    CompileContext::Scope s(ctx, "layers");
    if (!list.is_array()) ctx.Fail("expected a list of {\"index\", \"name\"}, found " + JsonKind(list));
    for (size_t i = 0; i < list.size(); ++i) {
        CompileContext::Scope item(ctx, "[" + std::to_string(i) + "]");
        const json& l = list[i];
        if (!l.is_object() || !l.contains("index") || !l.contains("name")) ctx.Fail("expected {\"index\", \"name\"}");
        CheckKeys(l, {"index", "name", "notes"}, ctx);
        int index = FieldCodec<int>::Parse(l["index"], ctx);
        if (index < 0 || index > 31) ctx.Fail("layer index must be 0..31");
        if (!l["name"].is_string() || l["name"].get<std::string>().empty()) ctx.Fail("a layer needs a name");
        // Takes effect at once: names read before a faulty entry stay registered though Load
        // fails.
        Layers::SetName(index, l["name"].get<std::string>());
    }
}

// Accepts "*" for all layers, a registered name or a number; a string such as "3" is looked up as
// a name.
int LayerOf(const json& v, CompileContext& ctx) {
    if (v.is_string() && v.get<std::string>() == "*") return kAllLayers;
    if (v.is_string()) {
        int l = Layers::NameToLayer(v.get<std::string>());
        if (l < 0) ctx.Fail("unknown layer name \"" + v.get<std::string>() + "\"");
        return l;
    }
    int l = FieldCodec<int>::Parse(v, ctx);
    if (l < 0 || l > 31) ctx.Fail("layer must be 0..31 or a layer name");
    return l;
}

int ReadIterations(const json& doc, const char* key, int fallback, CompileContext& ctx) {
    if (!doc.contains(key)) return fallback;
    CompileContext::Scope scope(ctx, key);
    const json& v = doc[key];
    // Read as long long so that a value too large for int fails the range check instead of being
    // narrowed first.
    if (!v.is_number_integer() || v.get<long long>() < 1 || v.get<long long>() > PhysicsSettings::kMaxIterations)
        ctx.Fail("expected a whole number from 1 to " + std::to_string(PhysicsSettings::kMaxIterations));
    return v.get<int>();
}

// A rule of "*" with 3 matches the 32 pairs (i, 3); SetLayersCollide fills in the mirrored bits.
void ApplyRule(PhysicsSettings& s, int a, int b, bool on) {
    for (int i = 0; i < 32; ++i)
        for (int j = 0; j < 32; ++j)
            if ((a == kAllLayers || a == i) && (b == kAllLayers || b == j)) s.SetLayersCollide(i, j, on);
}

void ReadRules(PhysicsSettings& s, const json& list, CompileContext& ctx) {
    CompileContext::Scope scope(ctx, "rules");
    if (!list.is_array()) ctx.Fail("expected a list of layer pairs, found " + JsonKind(list));
    for (size_t i = 0; i < list.size(); ++i) {
        CompileContext::Scope item(ctx, "[" + std::to_string(i) + "]");
        const json& r = list[i];
        if (!r.is_object() || !r.contains("a") || !r.contains("b") || !r.contains("collide"))
            ctx.Fail("expected {\"a\", \"b\", \"collide\", \"notes\"}");
        CheckKeys(r, {"a", "b", "collide", "notes"}, ctx);
        if (!r.contains("notes") || !r["notes"].is_string() || r["notes"].get<std::string>().empty())
            ctx.Fail("every rule needs \"notes\" giving its reason");
        if (!r["collide"].is_boolean()) ctx.Fail("\"collide\" must be true or false");
        int a = LayerOf(r["a"], ctx), b = LayerOf(r["b"], ctx);
        // Rules apply in file order and the later one wins: "*" with "*" off, then 3 with 5 on,
        // leaves that pair as the sole one colliding.
        ApplyRule(s, a, b, r["collide"].get<bool>());
    }
}

}  // namespace

// Writes both halves of the matrix: for layers 2 and 5, bit 5 of collides[2] and bit 2 of
// collides[5]. Layer numbers wrap at 32, so 33 means 1.
void PhysicsSettings::SetLayersCollide(int a, int b, bool on) {
    uint32_t bitB = 1u << Index(b), bitA = 1u << Index(a);
    if (on) {
        collides[Index(a)] |= bitB;
        collides[Index(b)] |= bitA;
    } else {
        collides[Index(a)] &= ~bitB;
        collides[Index(b)] &= ~bitA;
    }
}

PhysicsSettings PhysicsSettings::Load(const std::string& file) {
    json doc = ReadJsonFile(file);
    CompileContext ctx(file);
    if (!doc.is_object()) ctx.Fail("expected an object, found " + JsonKind(doc));
    CheckKeys(doc, {"gravity", "continuousPhysics", "velocityIterations", "positionIterations", "layers", "rules", "notes"},
              ctx);
    PhysicsSettings s;
    if (doc.contains("gravity")) {
        CompileContext::Scope g(ctx, "gravity");
        s.gravity = FieldCodec<Vec2>::Parse(doc["gravity"], ctx);
        // Phrased as a negation so that NaN fails too.
        if (!(std::fabs(s.gravity.x) <= 1000 && std::fabs(s.gravity.y) <= 1000))
            ctx.Fail("each part must be within 1000 (m/s^2)");
    }
    if (doc.contains("continuousPhysics")) {
        CompileContext::Scope c(ctx, "continuousPhysics");
        if (!doc["continuousPhysics"].is_boolean()) ctx.Fail("expected true or false");
        s.continuousPhysics = doc["continuousPhysics"].get<bool>();
    }
    // An absent key keeps the default already in s.
    s.velocityIterations = ReadIterations(doc, "velocityIterations", s.velocityIterations, ctx);
    s.positionIterations = ReadIterations(doc, "positionIterations", s.positionIterations, ctx);
    // Names first: rules may name layers.
    if (doc.contains("layers")) ReadLayers(doc["layers"], ctx);
    if (doc.contains("rules")) ReadRules(s, doc["rules"], ctx);
    return s;
}

}  // namespace engine
