#pragma once
#include <memory>
#include <vector>

#include "engine/core/InstalledSystem.h"

namespace engine {

class Engine;
class Object;
class Tween;

// Runs the tweens: each frame after LateUpdate (LateAdvance), on game or real time as each asks.
class TweenSystem : public InstalledSystem<TweenSystem> {
public:
    explicit TweenSystem(Engine& engine);

    // Tweens register themselves when made; one added while tweens run starts in the next frame.
    void Add(std::shared_ptr<Tween> tween);
    // Ends every running tween that animates `target` (completing them first with `complete`).
    void Kill(const Object& target, bool complete = false);
    int runningCount() const;

    void LateAdvance(float dt) override;

private:
    std::vector<std::shared_ptr<Tween>> running_;
    std::vector<std::shared_ptr<Tween>> added_;
    bool advancing_ = false;
};

}  // namespace engine
