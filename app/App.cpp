#include "app/App.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/data/Template.h"

App::App() : engine_(std::make_unique<engine::Engine>()), scenes_(std::make_unique<engine::SceneManager>(*engine_)) {}

App::~App() {
    scenes_.reset();
    engine_.reset();
}

// Compiles every item record and template once, so a broken file is reported at start-up.
void App::CheckContent() {
    using engine::Resources;
    for (auto& name : Resources::Names("items", ".json")) Resources::Load<engine::DataRecord>(name);
    for (auto& name : Resources::Names("templates", ".json")) Resources::Load<engine::Template>(name);
    scenes_->LoadBuildList();
}

int App::Run(const CommandLine& cmd) {
    try {
        CheckContent();
        if (cmd.seed) engine::Random::InitState(*cmd.seed);
        int scene = cmd.scene.value_or(0);
        if (scene >= scenes_->sceneCountInBuildSettings()) {
            std::fprintf(stderr, "battle-sandbox: --scene %d is not in the build list (0..%d)\n", scene,
                         scenes_->sceneCountInBuildSettings() - 1);
            return 2;
        }
        if (!cmd.headless) {
            std::fprintf(stderr, "battle-sandbox: this build has no window yet; run with --headless\n");
            return 2;
        }
        return RunHeadless(cmd);
    } catch (const engine::ContentError& e) {
        std::fprintf(stderr, "battle-sandbox: broken content: %s\n", e.what());
        return 1;
    }
}

int App::RunHeadless(const CommandLine& cmd) {
    scenes_->LoadScene(cmd.scene.value_or(0));
    long frames = cmd.frames.value_or(60);
    for (long i = 0; i < frames; ++i) engine_->Frame(kHeadlessFrame);
    std::printf("ran %ld frames\n", frames);
    return 0;
}
