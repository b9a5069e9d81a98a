#pragma once
#include <memory>

#include "engine/anim/AnimationSystem.h"
#include "engine/data/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TweenSystem.h"
#include "tests/support/PhysicsFixture.h"

// Every system the game runs with, headless, and the real content's scenes: what `battle-sandbox --headless`
// plays, for end-to-end checks.
class GameFixture : public PhysicsFixture {
protected:
    GameFixture() {
        engine::Input::Clear();
        physics().LoadSettings();
        scenes.LoadBuildList();
    }
    ~GameFixture() override { engine::Input::Clear(); }

    engine::SceneManager scenes{engine()};
    engine::InputSystem input{engine(), false};
    engine::ParticleSimulation particles{engine()};
    engine::TweenSystem tweens{engine()};
    engine::EventSystem ui{engine()};
    engine::AnimationSystem animation{engine()};
};
