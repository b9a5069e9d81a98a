// Scene files: compiled, built and run for one frame with the game's headless systems.
#include <cstdint>
#include <cstring>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/data/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TweenSystem.h"
#include "fuzz/FuzzSupport.h"

namespace {
// The engine comes first because each system below is built with a reference to it, and reverse
// destruction order would let it outlive them.
struct World {
    engine::Engine engine;
    engine::SceneManager scenes{engine};
    engine::PhysicsWorld physics{engine};
    engine::InputSystem input{engine, false};
    engine::ParticleSimulation particles{engine};
    engine::TweenSystem tweens{engine};
    engine::EventSystem ui{engine};
    engine::AnimationSystem animation{engine};
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Runs on the first input only. The build list gives the loader one scene, at index 0, so each
    // input merely replaces that scene's file and reuses the same systems.
    static World* world = [] {
        fuzz::ScratchContent();
        const char list[] = R"({"scenes": ["__fuzz"]})";
        fuzz::WriteInput("build.json", reinterpret_cast<const uint8_t*>(list), std::strlen(list));
        const char empty[] = R"({"objects": []})";
        fuzz::WriteInput("scenes/__fuzz.json", reinterpret_cast<const uint8_t*>(empty), std::strlen(empty));
        auto* w = new World;  // kept for the whole run
        w->scenes.LoadBuildList();
        return w;
    }();
    fuzz::WriteInput("scenes/__fuzz.json", data, size);
    // A ContentError is an accepted answer to a malformed scene, whether it comes from loading or
    // from the frame. Other exceptions leave the function and end the run.
    try {
        world->scenes.LoadScene(0);
        world->engine.Frame(1.0f / 60.0f);
    } catch (const engine::ContentError&) {
    }
    return 0;
}
