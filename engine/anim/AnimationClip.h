#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "engine/data/Resources.h"
#include "engine/render/Sprite.h"

namespace engine {

// What a track writes: a float of the transform, or a float (or Vec2 component) of a component class.
struct TrackTarget {
    enum class Kind { Field, LocalRotation, LocalPositionX, LocalPositionY, LocalScaleX, LocalScaleY };
    Kind kind = Kind::Field;
    const TypeInfo* type = nullptr;          // Field only
    const FloatAccessor* field = nullptr;    // Field only
    std::string text;                        // as written in the clip, for messages and de-duplication

    // Parses "localRotation", "localPosition.x", "Balance.targetRotation", "ConstantForce2D.force.x";
    // false when no such target exists.
    static bool Parse(const std::string& text, TrackTarget& out);
};

struct Keyframe {
    float time = 0;
    float value = 0;
};

// Keyframed float values of one target, linear between keys and held before the first and after the last.
struct AnimationTrack {
    std::string path;  // object path from the animator's object; "" is the object itself
    TrackTarget target;
    std::vector<Keyframe> keys;  // ascending time, at least one

    float Evaluate(float time) const;
};

// A named method call at a time of the clip.
struct AnimationEvent {
    float time = 0;
    std::string method;
    MethodArg arg;
};

// content/animations/<name>.json: {"length": s, "loop": bool, "tracks": [{"path", "target", "keys": [[t, v]...]}],
// "events": [{"time", "method", "arg"?}]}.
class AnimationClip : public Object {
public:
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // ascending time

    // Clip time for a playing time in seconds: wrapped when looping, held at the end otherwise.
    float ClipTime(float seconds) const;

    static std::shared_ptr<AnimationClip> FromJson(const json& doc, const std::string& name, CompileContext& ctx);
};

}  // namespace engine
