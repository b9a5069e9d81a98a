#pragma once
#include "game/replay/Replay.h"
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/BattleRunner.h"
#include "app/CommandLine.h"
#include "app/FrameClock.h"
#include "app/FrameProfile.h"

namespace engine {
class AnimationSystem;
class AudioSystem;
class Engine;
class EventSystem;
class InputSystem;
class ParticleSimulation;
class Renderer;
class PhysicsWorld;
class Platform;
class SceneManager;
class TweenSystem;
class Window;
}  // namespace engine

// The running program: the engine, its systems and the first scene, driven by the command line.
class App {
public:
    App();
    ~App();
    // Returns the process exit code. Broken content is one message and a non-zero code.
    int Run(const CommandLine& cmd);
    // The frame times of the window run so far, as the "profile" object of a battle summary.
    std::string WindowProfile() const;

    static constexpr float kHeadlessFrame = 1.0f / 60.0f;
    static constexpr int kSandboxScene = 1;
    static constexpr double kDefaultRunTimeout = 600;  // real seconds a --runs child may take, beside its battle's length

private:
    // Prints the world hash at each period of game time, in frames run with a fixed time.
    class HashPrinter {
    public:
        explicit HashPrinter(std::optional<double> every) : every_(every), next_(every.value_or(0)) {}
        void AfterFrame();

    private:
        std::optional<double> every_;
        double next_;
    };
    int ListItems();
    int CheckAllContent();
    int CheckModPack(const std::string& dir);
    void LoadModPacks(const CommandLine& cmd);
    int RunHeadless(const CommandLine& cmd);
    int RunBattle(const CommandLine& cmd);
    int RunMany(const CommandLine& cmd);
    int RunWindowed(const CommandLine& cmd);
    int SaveScreenshot(const CommandLine& cmd);
    bool WindowFrameAllowed() const;
    void PlayWindowFrame();
    void GameFrame();
    std::string StartReplay(const CommandLine& cmd);
    int EndWindowed();
    bool WebStep(double realSeconds);
    bool OpenWindow();
    void PaceWindowFrame();
    void LogWindowPace();
    void CheckContent();
    void LoadSettings();
    static std::string CheckLevel(const BattleRunner::Script& script);
    void StartPlatform(const CommandLine& cmd);

    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::SceneManager> scenes_;
    std::unique_ptr<engine::PhysicsWorld> physics_;
    std::unique_ptr<engine::InputSystem> input_;
    std::unique_ptr<engine::ParticleSimulation> particles_;
    std::unique_ptr<engine::TweenSystem> tweens_;
    std::unique_ptr<engine::EventSystem> uiEvents_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::AnimationSystem> animation_;
    std::unique_ptr<engine::AudioSystem> audio_;
    std::unique_ptr<engine::Platform> platform_;
    // The window's pace: real time turned into whole game frames.
    std::unique_ptr<FrameClock> windowClock_;
    uint64_t windowLast_ = 0;
    // A run at the menu in the window: what it was asked for and what it has played.
    struct WindowedRun {
        explicit WindowedRun(const CommandLine& c) : cmd(c) {}
        CommandLine cmd;
        long frames = 0;
        FrameProfile live{120};  // the last two seconds, for the F3 display
        FrameProfile all{3600};  // the last minute, for the page to read
        bool showProfile = cmd.profile;
    };
    std::unique_ptr<WindowedRun> windowed_;
    int windowDue_ = 0;
    std::optional<Replay> replay_;  // --replay: watched in the viewer
};
