/*
 * Turns a clip's JSON into a checked AnimationClip, then samples its tracks at a given time. A
 * loader registered during static initialisation reads the file and hands the document to
 * FromJson, which fixes the length first, then builds the tracks and finally the events checked
 * against that length. Bad content is reported through the shared CompileContext, and the code
 * after each Fail call relies on that call not returning. Sampling does no checks of its own: it
 * depends on the non-empty, time-ordered keys and the positive length that parsing enforces.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"

namespace engine {

// Accepts either a fixed transform name or "Class.field", split at the first dot, where the class
// must be a registered Component type with a float field of that name. `out` is overwritten even
// when the result is false, so it may then hold a type without a field.
bool TrackTarget::Parse(const std::string& text, TrackTarget& out) {
    static const std::pair<const char*, Kind> kTransform[] = {
        {"localRotation", Kind::LocalRotation},   {"localPosition.x", Kind::LocalPositionX},
        {"localPosition.y", Kind::LocalPositionY}, {"localScale.x", Kind::LocalScaleX},
        {"localScale.y", Kind::LocalScaleY},
    };
    out = TrackTarget{};
    out.text = text;
    // Transform names must be tried before the split: "localPosition.x" has a dot too and would
    // otherwise be looked up as a class "localPosition" with a field "x".
    for (auto& [name, kind] : kTransform)
        if (text == name) {
            out.kind = kind;
            return true;
        }
    size_t dot = text.find('.');
    if (dot == std::string::npos) return false;
    const TypeInfo* type = TypeRegistry::Find(text.substr(0, dot));
    if (!type || !type->IsA(Component::StaticType())) return false;
    out.type = type;
    out.field = type->FindFloat(text.substr(dot + 1));
    return out.field != nullptr;
}

// Linear between keys, held flat before the first and after the last. With keys (0, 10) and (2,
// 30), time 0.5 gives 10 + 20 * 0.5 / 2 = 15. Where inner keys share a time the value jumps, and
// at that very time the last of them counts.
float AnimationTrack::Evaluate(float time) const {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Tracks hold a handful of keys: the first key after `time`, found from the front.
    auto next = keys.begin() + 1, last = keys.end() - 1;
    while (next != last && !(time < next->time)) ++next;
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    return span > 0 ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
}

// Looping needs a length above 0, since fmod by zero gives NaN. With length 2, 5 s maps to 1, and
// 2 s wraps to 0 where a clip that doesn't loop would stay at 2.
float AnimationClip::ClipTime(float seconds) const {
    if (!loop) return std::clamp(seconds, 0.0f, length);
    float t = std::fmod(seconds, length);
    // fmod keeps the sign of its first argument, so -0.5 s in a clip of length 2 comes out as -0.5
    // and is moved to 1.5.
    return t < 0 ? t + length : t;
}

namespace {
float Number(const json& v, CompileContext& ctx, const char* what) {
    if (!v.is_number()) ctx.Fail(std::string("expected a number for ") + what + ", found " + JsonKind(v));
    return ContentFloat(v, ctx);
}

std::vector<Keyframe> ParseKeys(const json& v, CompileContext& ctx) {
    CompileContext::Scope s(ctx, "keys");
    if (!v.is_array() || v.empty()) ctx.Fail("expected a non-empty list of [time, value] keys");
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < v.size(); ++i) {
        CompileContext::Scope ks(ctx, "[" + std::to_string(i) + "]");
        if (!v[i].is_array() || v[i].size() != 2) ctx.Fail("expected [time, value]");
        Keyframe k{Number(v[i][0], ctx, "the time"), Number(v[i][1], ctx, "the value")};
        if (k.time < 0) ctx.Fail("a key's time must be 0 or more");
        // Equal times pass, which is how a track makes an instant jump.
        if (!keys.empty() && k.time < keys.back().time) ctx.Fail("keys must be in ascending time");
        keys.push_back(k);
    }
    return keys;
}

AnimationTrack ParseTrack(const json& v, CompileContext& ctx) {
    RequireKnownKeys(v, {"path", "target", "keys"}, ctx);
    AnimationTrack track;
    if (v.contains("path")) {
        if (!v["path"].is_string()) ctx.Fail("\"path\" must be a string");
        track.path = v["path"].get<std::string>();
    }
    {
        CompileContext::Scope s(ctx, "target");
        if (!v.contains("target") || !v["target"].is_string()) ctx.Fail("a track needs a \"target\" string");
        if (!TrackTarget::Parse(v["target"].get<std::string>(), track.target))
            ctx.Fail("bad track target \"" + v["target"].get<std::string>() +
                     "\": expected a transform value (localRotation, localPosition.x/.y, localScale.x/.y) or "
                     "Class.floatField");
    }
    // A missing "keys" becomes a JSON null, so ParseKeys rejects it with the same message as a
    // malformed list.
    track.keys = ParseKeys(v.value("keys", json()), ctx);
    return track;
}

MethodArg ParseArg(const json& v, CompileContext& ctx) {
    CompileContext::Scope s(ctx, "arg");
    // The way the number is written picks the argument's type: 2 is passed as an int, 2.0 as a
    // float.
    if (v.is_number_integer() || v.is_number_unsigned()) return v.get<int>();
    if (v.is_number_float()) return ContentFloat(v, ctx);
    if (v.is_string()) return v.get<std::string>();
    ctx.Fail("an event argument must be a number or a string, found " + JsonKind(v));
}

AnimationEvent ParseEvent(const json& v, float length, CompileContext& ctx) {
    RequireKnownKeys(v, {"time", "method", "arg"}, ctx);
    AnimationEvent e;
    e.time = Number(v.value("time", json()), ctx, "\"time\"");
    // An event exactly at the clip's end is allowed; key times have no such upper limit.
    if (e.time < 0 || e.time > length) ctx.Fail("event time outside the clip");
    e.method = ReadName(v, "method", ctx);
    if (v.contains("arg")) e.arg = ParseArg(v["arg"], ctx);
    return e;
}
}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const json& doc, const std::string& name, CompileContext& ctx) {
    RequireKnownKeys(doc, {"length", "loop", "tracks", "events"}, ctx);
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    {
        CompileContext::Scope s(ctx, "length");
        clip->length = Number(doc.value("length", json()), ctx, "the length");
        if (clip->length <= 0) ctx.Fail("the length must be above 0");
    }
    clip->loop = ReadBool(doc, "loop", false, ctx);
    const json& tracks = doc.value("tracks", json::array());
    const json& events = doc.value("events", json::array());
    if (!tracks.is_array() || !events.is_array()) ctx.Fail("\"tracks\" and \"events\" must be lists");
    for (size_t i = 0; i < tracks.size(); ++i) {
        CompileContext::Scope s(ctx, "tracks[" + std::to_string(i) + "]");
        clip->tracks.push_back(ParseTrack(tracks[i], ctx));
    }
    for (size_t i = 0; i < events.size(); ++i) {
        CompileContext::Scope s(ctx, "events[" + std::to_string(i) + "]");
        clip->events.push_back(ParseEvent(events[i], clip->length, ctx));
    }
    // Events may be listed in any order, unlike keys; the stable sort keeps those with equal times
    // in file order.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return clip;
}

namespace {
// The variable exists only so that its initialiser runs the registration.
[[maybe_unused]] const bool kClipLoader = [] {
    Resources::RegisterLoader(AssetTraits<AnimationClip>::kind, [](const std::string& file, const std::string& name) {
        CompileContext ctx(file);
        return std::static_pointer_cast<Object>(AnimationClip::FromJson(ReadJsonFile(file), name, ctx));
    });
    return true;
}();
}  // namespace

}  // namespace engine
