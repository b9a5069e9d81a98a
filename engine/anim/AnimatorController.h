#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/data/Resources.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // ints, bools and triggers are kept as floats too (0 or 1 for flags)
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

// One clip of a state; a 1D blend tree has several, ascending by threshold.
struct AnimatorMotion {
    std::shared_ptr<const AnimationClip> clip;
    float threshold = 0;
    std::vector<int> trackBinding;  // per clip track: index into the controller's bindings
};

struct AnimatorState {
    std::string name;
    std::vector<AnimatorMotion> motions;
    int blendParameter = -1;  // a float parameter when the state is a blend tree
    float speed = 1;
    bool loops() const { return motions.front().clip->loop; }
};

struct AnimatorTransition {
    int from = -1;  // -1: from any state
    int to = -1;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;       // normalised time of the source state
    float duration = 0;       // seconds of cross-fade
    bool canTransitionToSelf = false;  // any-state transitions only
};

// A distinct (object path, target) pair written by some clip of the controller.
struct AnimatorBinding {
    std::string path;
    TrackTarget target;
};

// content/animators/<name>.json: parameters, states (clip or 1D blend tree), the default state and transitions.
class AnimatorController : public Object {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // any-state ones first, then in file order
    std::vector<AnimatorBinding> bindings;
    int defaultState = 0;

    int FindParameter(const std::string& n) const;
    int FindState(const std::string& n) const;

    static std::shared_ptr<AnimatorController> FromJson(const json& doc, const std::string& name, CompileContext& ctx);
};

template <>
struct AssetTraits<AnimatorController> {
    static constexpr const char* kind = "animators";
    static constexpr const char* ext = ".json";
};

}  // namespace engine
