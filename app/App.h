#pragma once
#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace engine {
class Engine;
class SceneManager;
}  // namespace engine

// The running program: the engine, its systems and the first scene, driven by the command line.
class App {
public:
    App();
    ~App();
    // Returns the process exit code. Broken content is one message and a non-zero code.
    int Run(const CommandLine& cmd);

    static constexpr float kHeadlessFrame = 1.0f / 60.0f;

private:
    int RunHeadless(const CommandLine& cmd);
    void CheckContent();

    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::SceneManager> scenes_;
};
