#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "app/BattleRunner.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldHash.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TweenSystem.h"

// The game's systems as a headless run makes them, built fresh and torn down whole, so one process can play
// a battle file several times over and compare the runs.
class HeadlessGame {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    HeadlessGame() {
        engine::Input::Clear();
        physics->LoadSettings();
        scenes->LoadBuildList();
    }
    ~HeadlessGame() {
        // The same order as the program: objects go while their systems still exist.
        animation.reset();
        ui.reset();
        tweens.reset();
        input.reset();
        particles.reset();
        scenes.reset();
        engine.reset();
        physics.reset();
        engine::Input::Clear();
    }

    // Plays the script to its end; the world hash after every whole second of game time. Without the object
    // count it is the bodies' alone (a longer item bar has more objects, and the same battle).
    std::vector<uint64_t> PlayHashes(const BattleRunner::Script& script, bool countObjects = true) {
        engine::Random::InitState(script.seed);
        scenes->LoadScene(script.scene);
        BattleRunner runner(script);
        std::vector<uint64_t> hashes;
        if (!runner.PlaceAll().empty()) return hashes;
        double next = 1;
        do {
            engine->Frame(kFrame);
            if (engine::Time::time + 1e-4 >= next) {
                hashes.push_back(countObjects ? engine::WorldHash() : engine::WorldHash(*physics, 0));
                next += 1;
            }
        } while (runner.AfterFrame());
        return hashes;
    }

    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    std::unique_ptr<engine::SceneManager> scenes = std::make_unique<engine::SceneManager>(*engine);
    std::unique_ptr<engine::PhysicsWorld> physics = std::make_unique<engine::PhysicsWorld>(*engine);
    std::unique_ptr<engine::InputSystem> input = std::make_unique<engine::InputSystem>(*engine, false);
    std::unique_ptr<engine::ParticleSimulation> particles = std::make_unique<engine::ParticleSimulation>(*engine);
    std::unique_ptr<engine::TweenSystem> tweens = std::make_unique<engine::TweenSystem>(*engine);
    std::unique_ptr<engine::EventSystem> ui = std::make_unique<engine::EventSystem>(*engine);
    std::unique_ptr<engine::AnimationSystem> animation = std::make_unique<engine::AnimationSystem>(*engine);
};
