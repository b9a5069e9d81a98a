#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"

// A fresh engine per test, a quiet log that the test can read back, and a fixed frame time.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    EngineFixture() {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        engine::Random::InitState(1);
        engine_ = std::make_unique<engine::Engine>();
    }
    ~EngineFixture() override {
        engine_.reset();
        engine::Log::SetEcho(true);
    }

    engine::Engine& engine() { return *engine_; }
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) engine_->Frame(dt);
    }
    engine::GameObject* Make(const std::string& name, engine::Transform* parent = nullptr) {
        return engine_->CreateGameObject(name, parent);
    }

    std::unique_ptr<engine::Engine> engine_;
};
