/*
 * Turns a controller's JSON document into an AnimatorController in which names of parameters,
 * states and animated targets have become indices into its lists. A loader registered during
 * static initialisation reads the file and hands it to a single-use parser. The parser fills the
 * controller section by section, and each section looks names up in the ones before it, so their
 * order matters. Errors go through one shared CompileContext whose nested scopes follow the
 * position in the document; code after a Fail call counts on it not returning.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

namespace engine {

// The first match wins. The parser uses -1 both ways: to accept a new name as unique and to reject
// a reference to an unknown one.
int AnimatorController::FindParameter(const std::string& n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(const std::string& n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

namespace {
using Type = AnimatorParameterType;
using Mode = AnimatorConditionMode;

// Same order as AnimatorParameterType, because the parsed position is cast straight to the enum:
// "int" is at 1, which is Type::Int.
const std::vector<std::string> kTypeNames{"float", "int", "bool", "trigger"};
// Same order as AnimatorConditionMode; it is also indexed by the mode to name it in an error
// message.
const std::vector<std::string> kModeNames{"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"};

// Parses a whole controller file; member functions keep each part small and share the error context.
class ControllerParser {
public:
    ControllerParser(AnimatorController& c, CompileContext& ctx) : c_(c), ctx_(ctx) {}

    // Parameters come before states because blend trees refer to them, and states before the
    // default state and transitions, which refer to states. Without "defaultState" the index stays
    // 0, the first state, which exists because an empty list is refused.
    void Parse(const json& doc) {
        RequireKnownKeys(doc, {"parameters", "states", "defaultState", "transitions"}, ctx_);
        ForEach(doc, "parameters", [&](const json& v) { c_.parameters.push_back(Parameter(v)); });
        ForEach(doc, "states", [&](const json& v) { c_.states.push_back(State(v)); });
        if (c_.states.empty()) ctx_.Fail("a controller needs at least one state");
        if (doc.contains("defaultState")) {
            CompileContext::Scope s(ctx_, "defaultState");
            c_.defaultState = StateIndex(doc["defaultState"]);
        }
        // The partition is stable, so file order survives within both groups: own A, any B, own C,
        // any D ends up as B, D, A, C.
        ForEach(doc, "transitions", [&](const json& v) { c_.transitions.push_back(Transition(v)); });
        // Any-state transitions are tried before the current state's own.
        std::stable_partition(c_.transitions.begin(), c_.transitions.end(),
                              [](const AnimatorTransition& t) { return t.from < 0; });
    }

private:
    // A missing key counts as an empty list, so callers that need entries check afterwards. The
    // scope lasts for one callback, so an error inside the third state is placed under
    // "states[2]".
    template <class F>
    void ForEach(const json& doc, const char* key, F&& f) {
        if (!doc.contains(key)) return;
        if (!doc[key].is_array()) ctx_.Fail(std::string("\"") + key + "\" must be a list");
        for (size_t i = 0; i < doc[key].size(); ++i) {
            CompileContext::Scope s(ctx_, std::string(key) + "[" + std::to_string(i) + "]");
            f(doc[key][i]);
        }
    }

    // The caller appends the result only after this returns, so the duplicate check sees just the
    // earlier parameters and never the one being read.
    AnimatorParameter Parameter(const json& v) {
        RequireKnownKeys(v, {"name", "type", "default"}, ctx_);
        AnimatorParameter p;
        p.name = ReadName(v, "name", ctx_);
        if (c_.FindParameter(p.name) >= 0) ctx_.Fail("a second parameter named \"" + p.name + "\"");
        {
            CompileContext::Scope s(ctx_, "type");
            p.type = static_cast<Type>(ParseEnum(v.value("type", json()), kTypeNames, ctx_));
        }
        // Every default ends up as a float: true becomes 1 and false 0 for bools and triggers, and
        // ints pass through the int codec first. A float parameter takes any JSON number but
        // refuses a boolean.
        if (v.contains("default")) {
            CompileContext::Scope s(ctx_, "default");
            if (p.type == Type::Float && v["default"].is_number()) p.defaultValue = v["default"].get<float>();
            else if (p.type == Type::Int) p.defaultValue = static_cast<float>(FieldCodec<int>::Parse(v["default"], ctx_));
            else if (v["default"].is_boolean() && p.type != Type::Float) p.defaultValue = v["default"].get<bool>() ? 1.0f : 0.0f;
            else ctx_.Fail("a default that does not fit the parameter's type");
        }
        return p;
    }

    // The cast gives null both for a null asset and for one that is not an AnimationClip, so one
    // check covers both. trackBinding runs parallel to the clip's tracks.
    AnimatorMotion Motion(const std::string& clipName, float threshold) {
        CompileContext::Scope s(ctx_, "clip");
        auto raw = Resources::LoadRaw(AssetTraits<AnimationClip>::kind, clipName, AssetTraits<AnimationClip>::ext);
        auto clip = std::dynamic_pointer_cast<const AnimationClip>(raw);
        if (!clip) ctx_.Fail("unknown clip \"" + clipName + "\"");
        AnimatorMotion m{clip, threshold, {}};
        for (auto& track : clip->tracks) m.trackBinding.push_back(Binding(track));
        return m;
    }

    // Bindings are shared by all clips of the controller, so clips that animate the same target
    // agree on its index. If one clip has tracks A and B and the next B and C, the list becomes A,
    // B, C and their trackBindings are 0, 1 and 1, 2. Entries are only appended, so indices
    // already handed out stay valid.
    int Binding(const AnimationTrack& track) {
        for (size_t i = 0; i < c_.bindings.size(); ++i)
            if (c_.bindings[i].path == track.path && c_.bindings[i].target.text == track.target.text)
                return static_cast<int>(i);
        c_.bindings.push_back({track.path, track.target});
        return static_cast<int>(c_.bindings.size()) - 1;
    }

    AnimatorState State(const json& v) {
        RequireKnownKeys(v, {"name", "clip", "blendTree", "speed"}, ctx_);
        AnimatorState st;
        st.name = ReadName(v, "name", ctx_);
        if (c_.FindState(st.name) >= 0) ctx_.Fail("a second state named \"" + st.name + "\"");
        st.speed = ReadFloat(v, "speed", 1, ctx_);
        // The two tests are equal when both keys are present and when neither is, so this one
        // comparison refuses both cases.
        if (v.contains("clip") == v.contains("blendTree")) ctx_.Fail("a state needs either \"clip\" or \"blendTree\"");
        // A plain clip is stored as a single motion with blendParameter left at -1. Either way the
        // state has at least one motion, which AnimatorState::loops() needs for its front().
        if (v.contains("clip")) st.motions.push_back(Motion(ReadName(v, "clip", ctx_), 0));
        else BlendTree(v["blendTree"], st);
        return st;
    }

    void BlendTree(const json& v, AnimatorState& st) {
        CompileContext::Scope s(ctx_, "blendTree");
        RequireKnownKeys(v, {"parameter", "children"}, ctx_);
        st.blendParameter = ParameterIndex(ReadName(v, "parameter", ctx_));
        if (c_.parameters[static_cast<size_t>(st.blendParameter)].type != Type::Float)
            ctx_.Fail("a blend tree blends by a float parameter");
        ForEach(v, "children", [&](const json& child) {
            RequireKnownKeys(child, {"threshold", "clip"}, ctx_);
            float threshold = ReadFloat(child, "threshold", 0, ctx_);
            // The fallback of 0 above never gets through, because a child without the key is
            // refused here.
            if (!child.contains("threshold")) ctx_.Fail("a blend-tree child needs a \"threshold\"");
            // Equal thresholds are refused too, so the gap between neighbours is never zero: 0,
            // 0.5, 0.5 fails at the third child.
            if (!st.motions.empty() && threshold <= st.motions.back().threshold)
                ctx_.Fail("thresholds must ascend");
            st.motions.push_back(Motion(ReadName(child, "clip", ctx_), threshold));
        });
        if (st.motions.empty()) ctx_.Fail("a blend tree needs children");
    }

    // Callers index the parameter list with the result at once, so -1 must not leave this
    // function.
    int ParameterIndex(const std::string& n) {
        int i = c_.FindParameter(n);
        if (i < 0) ctx_.Fail("unknown parameter \"" + n + "\"");
        return i;
    }

    // A missing "to" arrives here as a null value and is reported as not being a string.
    int StateIndex(const json& v) {
        if (!v.is_string()) ctx_.Fail("expected a state name");
        int i = c_.FindState(v.get<std::string>());
        if (i < 0) ctx_.Fail("unknown state \"" + v.get<std::string>() + "\"");
        return i;
    }

    AnimatorTransition Transition(const json& v) {
        RequireKnownKeys(v, {"from", "anyState", "to", "conditions", "exitTime", "duration", "canTransitionToSelf"}, ctx_);
        AnimatorTransition t;
        bool any = ReadBool(v, "anyState", false, ctx_);
        // Fails when both are given and when neither is; "anyState": false beside "from" is
        // accepted. An any-state transition keeps from at -1, which the partition in Parse looks
        // for.
        if (any == v.contains("from")) ctx_.Fail("a transition needs either \"from\" or \"anyState\": true");
        if (!any) {
            CompileContext::Scope s(ctx_, "from");
            t.from = StateIndex(v["from"]);
        }
        {
            CompileContext::Scope s(ctx_, "to");
            t.to = StateIndex(v.value("to", json()));
        }
        // The presence of the key decides whether an exit time applies; the 1 read below is only a
        // filler when it is absent.
        t.hasExitTime = v.contains("exitTime");
        t.exitTime = ReadFloat(v, "exitTime", 1, ctx_);
        t.duration = ReadFloat(v, "duration", 0, ctx_);
        t.canTransitionToSelf = ReadBool(v, "canTransitionToSelf", false, ctx_);
        ForEach(v, "conditions", [&](const json& c) { t.conditions.push_back(Condition(c)); });
        if (t.conditions.empty() && !t.hasExitTime) ctx_.Fail("a transition needs conditions or an exit time");
        return t;
    }

    AnimatorCondition Condition(const json& v) {
        RequireKnownKeys(v, {"parameter", "mode", "threshold"}, ctx_);
        AnimatorCondition c;
        c.parameter = ParameterIndex(ReadName(v, "parameter", ctx_));
        {
            CompileContext::Scope s(ctx_, "mode");
            c.mode = static_cast<Mode>(ParseEnum(v.value("mode", json()), kModeNames, ctx_));
        }
        c.threshold = ReadFloat(v, "threshold", 0, ctx_);
        Type type = c_.parameters[static_cast<size_t>(c.parameter)].type;
        bool flag = type == Type::Bool || type == Type::Trigger;
        // If and IfNot need a bool or trigger, Greater and Less a float or int, and Equals and
        // NotEqual an int only, so Equals on a float parameter is an error.
        bool fits = (c.mode == Mode::If || c.mode == Mode::IfNot) ? flag
                    : (c.mode == Mode::Greater || c.mode == Mode::Less) ? !flag
                                                                        : type == Type::Int;
        if (!fits) ctx_.Fail("mode " + kModeNames[static_cast<size_t>(c.mode)] + " does not fit parameter \"" +
                             c_.parameters[static_cast<size_t>(c.parameter)].name + "\"");
        return c;
    }

    AnimatorController& c_;
    CompileContext& ctx_;
};
}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const json& doc, const std::string& name,
                                                                 CompileContext& ctx) {
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    ControllerParser(*c, ctx).Parse(doc);
    return c;
}

namespace {
// The bool exists only so that its initialiser runs the registration. Loaders return the base
// Object pointer, which is why Motion has to cast a loaded clip back down.
[[maybe_unused]] const bool kControllerLoader = [] {
    Resources::RegisterLoader(AssetTraits<AnimatorController>::kind,
                              [](const std::string& file, const std::string& name) {
                                  CompileContext ctx(file);
                                  return std::static_pointer_cast<Object>(
                                      AnimatorController::FromJson(ReadJsonFile(file), name, ctx));
                              });
    return true;
}();
}  // namespace

}  // namespace engine
