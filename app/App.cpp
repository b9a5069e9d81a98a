#include "app/App.h"

#include "app/BattleRunner.h"
#include "app/ContentCheck.h"
#include "app/FrameClock.h"
#include "app/ItemList.h"
#include "app/ModPackLoader.h"
#include "app/StopSignal.h"
#include "app/WebMainLoop.h"
#include "app/WinRateRuns.h"
#include "game/battle/BattleMode.h"
#include "game/sandbox/CustomUnits.h"

#include <SDL2/SDL_hints.h>
#include "app/FrameProfile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameTiming.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/data/Template.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AdvertisingSdk.h"
#include "engine/platform/Application.h"
#include "engine/physics/WorldCheck.h"
#include "engine/physics/WorldHash.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Window.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TweenSystem.h"
#include "game/PrefKeys.h"
#include "game/modes/dungeon/LevelManager.h"
#include "game/battle/BattleController.h"
#include "game/replay/ReplayViewer.h"

App::App()
    : engine_(std::make_unique<engine::Engine>()),
      scenes_(std::make_unique<engine::SceneManager>(*engine_)),
      physics_(std::make_unique<engine::PhysicsWorld>(*engine_)),
      input_(std::make_unique<engine::InputSystem>(*engine_, false)),
      particles_(std::make_unique<engine::ParticleSimulation>(*engine_)),
      tweens_(std::make_unique<engine::TweenSystem>(*engine_)),
      uiEvents_(std::make_unique<engine::EventSystem>(*engine_)),
      animation_(std::make_unique<engine::AnimationSystem>(*engine_)) {}

App::~App() {
    platform_.reset();
    animation_.reset();
    audio_.reset();
    uiEvents_.reset();
    tweens_.reset();
    input_.reset();
    renderer_.reset();
    window_.reset();
    particles_.reset();
    scenes_.reset();
    engine_.reset();
}

// Compiles every item record and template once, so a broken file is reported at start-up.
void App::CheckContent() {
    using engine::Resources;
    for (auto& name : Resources::Names("items", ".json")) Resources::Load<engine::DataRecord>(name);
    // Dungeon levels are compiled when they are played (and by --check-content): dozens of fighters each,
    // they would slow every start.
    for (auto& name : Resources::Names("templates", ".json"))
        if (name.rfind("levels/", 0) != 0) Resources::Load<engine::Template>(name);
    for (auto& name : Resources::Names("sounds", ".json")) Resources::Load<engine::AudioClip>(name);
    for (auto& name : Resources::Names("animators", ".json")) Resources::Load<engine::AnimatorController>(name);
    LoadSettings();
    if (std::string config = Resources::ContentRoot() + "/config.json"; std::filesystem::exists(config))
        engine::PlatformConfig::Load(config);
}

// What every run needs before its first scene, checked or not.
void App::LoadSettings() {
    scenes_->LoadBuildList();
    physics_->LoadSettings();
}

// The outside services. Scripted and headless runs see no advertising unless they ask for it, so a battle
// file plays the same whatever the configuration says.
void App::StartPlatform(const CommandLine& cmd) {
    // A content folder of one's own may have no configuration: then nothing outside the game is reached.
    std::string file = engine::Resources::ContentRoot() + "/config.json";
    engine::PlatformConfig config = std::filesystem::exists(file) ? engine::PlatformConfig::Load(file) : engine::PlatformConfig{};
    engine::Platform::Options options;
    options.adsMode = cmd.ads ? cmd.ads : (cmd.headless ? std::optional<std::string>("off") : std::nullopt);
    options.offline = cmd.offline;
    platform_ = std::make_unique<engine::Platform>(*engine_, std::move(config), options);
}

// Scenes name items too (the computer opponent's lists), and so do the dungeon levels; a play run reports
// a fault of a scene when it loads and of a level when it is built.
int App::Run(const CommandLine& cmd) {
    try {
        // A headless run handles its own stop signals (SDL would turn them into quit events nobody reads).
        if (cmd.headless) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        engine::Log::SetVerbose(cmd.verbose);
        // Before content loads: sounds are rendered at the rate the mixer opened with. Without a window
        // nobody hears them: plays are only recorded, and no sound is synthesised.
        bool quiet = cmd.headless || cmd.listItems || cmd.checkContent;
        audio_ = std::make_unique<engine::AudioSystem>(quiet, quiet);
        if (cmd.checkContent) return cmd.mods.empty() ? CheckAllContent() : CheckModPack(cmd.mods.front());
        if (cmd.contentChecked)
            LoadSettings();
        else
            CheckContent();
        LoadModPacks(cmd);
        if (cmd.listItems) return ListItems();
        if (cmd.runs) return RunMany(cmd);
        if (!cmd.replay.empty()) {
            Replay replay;
            if (std::string err = Replay::Read(cmd.replay, replay); !err.empty()) {
                std::fprintf(stderr, "battle-sandbox: --replay: %s\n", err.c_str());
                return 2;
            }
            replay_ = std::move(replay);
        }
        if (cmd.seed) engine::Random::InitState(*cmd.seed);
        engine::Application::Reset();
        engine::Application::headless = cmd.headless;
        if (cmd.cap) BattleController::capOverride = *cmd.cap;
        StartPlatform(cmd);
        int scene = cmd.scene.value_or(0);
        if (scene >= scenes_->sceneCountInBuildSettings()) {
            std::fprintf(stderr, "battle-sandbox: --scene %d is not in the build list (0..%d)\n", scene,
                         scenes_->sceneCountInBuildSettings() - 1);
            return 2;
        }
        if (!cmd.headless) return RunWindowed(cmd);
        StopSignal::Install();
        return RunHeadless(cmd);
    } catch (const engine::ContentError& e) {
        std::fprintf(stderr, "battle-sandbox: broken content: %s\n", e.what());
        return 1;
    }
}

// Every fault of the content folder, one line each, instead of the first one only.
int App::CheckAllContent() {
    engine::Log::SetEcho(false);  // the faults are the report; warnings on the way would repeat them
    std::vector<std::string> faults = ContentCheck(*scenes_, *physics_).Run();
    engine::Log::SetEcho(true);
    for (const std::string& f : faults) std::printf("%s\n", f.c_str());
    if (faults.empty()) {
        std::printf("content check: every item, template, sound, animation, sprite and scene loads\n");
        return 0;
    }
    std::printf("content check: %zu faults\n", faults.size());
    return 1;
}

// One pack over the content: its faults one line each, as the content's own check prints them.
int App::CheckModPack(const std::string& dir) {
    engine::Log::SetEcho(false);
    ModPacks::Pack pack;
    std::vector<std::string> faults = ModPackLoader(*scenes_, *physics_).Check(dir, &pack);
    engine::Log::SetEcho(true);
    for (const std::string& f : faults) std::printf("%s\n", f.c_str());
    if (faults.empty()) {
        std::printf("mod check: pack \"%s\" loads: %s\n", pack.name.c_str(), ModPacks::Contents(pack).c_str());
        return 0;
    }
    std::printf("mod check: pack \"%s\": %zu faults\n", pack.name.c_str(), faults.size());
    return 1;
}

// The runs of --runs are given the packs this process loaded, already checked.
void App::LoadModPacks(const CommandLine& cmd) {
    ModPackLoader::Options options;
    options.dataFolderPacks = !cmd.modsOff;
    options.extra = cmd.mods;
    options.checked = cmd.contentChecked;
    ModPackLoader(*scenes_, *physics_).Load(options);
}

int App::ListItems() {
    for (const auto& item : ItemList::Collect(*scenes_)) std::printf("%s\n", item.dump().c_str());
    return 0;
}

// "hash T H" lines: the world hash each time another period of game time has passed.
void App::HashPrinter::AfterFrame() {
    if (!every_) return;
    while (engine::Time::time + 1e-4 >= next_) {
        std::printf("hash %.2f %s\n", next_, engine::WorldHashText(engine::WorldHash()).c_str());
        next_ += *every_;
    }
}

int App::RunHeadless(const CommandLine& cmd) {
    if (!cmd.battle.empty()) return RunBattle(cmd);
    if (replay_) {
        if (std::string err = StartReplay(cmd); !err.empty()) {
            std::fprintf(stderr, "battle-sandbox: --replay: %s\n", err.c_str());
            return 2;
        }
    } else {
        scenes_->LoadScene(cmd.scene.value_or(0));
    }
    long frames = cmd.frames.value_or(60);
    // Only a run that keeps a picture draws: the off-screen target is the window's drawing path.
    if (!cmd.screenshot.empty()) {
        renderer_ = std::make_unique<engine::Renderer>(*engine_);
        renderer_->drawEveryFrame = false;
    }
    HashPrinter hashes(cmd.hashEvery);
    long ran = 0;
    for (; ran < frames && !StopSignal::Requested() && !engine::Application::quitRequested; ++ran) {
        GameFrame();
        hashes.AfterFrame();
    }
    if (StopSignal::Requested()) {
        std::printf("interrupted after %ld frames\n", ran);
        return StopSignal::ExitCode();
    }
    std::printf("ran %ld frames\n", ran);
    return SaveScreenshot(cmd);
}

// A scripted battle: placements, an optional Fight press, frames until a winner or the time limit,
// then the summary as the last line printed.
int App::RunBattle(const CommandLine& cmd) {
    BattleRunner::Script script;
    if (std::string err = BattleRunner::Parse(cmd.battle, script); !err.empty()) {
        std::fprintf(stderr, "battle-sandbox: --battle: %s\n", err.c_str());
        return 2;
    }
    if (cmd.scene) script.scene = *cmd.scene;
    if (script.scene < 0 || script.scene >= scenes_->sceneCountInBuildSettings()) {
        std::fprintf(stderr, "battle-sandbox: --battle: scene %d is not in the build list\n", script.scene);
        return 2;
    }
    engine::Random::InitState(cmd.seed.value_or(script.seed));
    if (!cmd.headless && !OpenWindow()) return 1;
    // The window's SDL turns SIGTERM into a quit event; a scripted battle says it was interrupted either way.
    StopSignal::Install();
    // The level is chosen as the menu chooses it: through the stored current level.
    if (script.level) engine::PlayerPrefs::SetInt(PrefKeys::level, *script.level);
    scenes_->LoadScene(script.scene);
    if (std::string err = CheckLevel(script); !err.empty()) {
        std::fprintf(stderr, "battle-sandbox: --battle: %s: %s\n", cmd.battle.c_str(), err.c_str());
        return 2;
    }
    if (cmd.headless && (!cmd.screenshot.empty() || !script.screenshots.empty())) {
        renderer_ = std::make_unique<engine::Renderer>(*engine_);
        renderer_->drawEveryFrame = false;
    }
    BattleRunner runner(script, [this, &cmd](const std::string& file) {
        return renderer_->SaveScreenshot(BattleScript::ShotPath(cmd.battle, file));
    });
    if (std::string err = runner.PlaceAll(); !err.empty()) {
        std::fprintf(stderr, "battle-sandbox: --battle: %s: %s\n", cmd.battle.c_str(), err.c_str());
        return 2;
    }
    long frames = 0;
    HashPrinter hashes(cmd.hashEvery);
    FrameProfile profile;
    engine::FrameTiming::SetEnabled(cmd.profile);
    engine::WorldCheck worst;
    do {
        if (!cmd.headless) PaceWindowFrame();
        GameFrame();
        hashes.AfterFrame();
        engine::WorldCheck now = engine::WorldCheck::Of(*physics_);
        worst.nonFinite = std::max(worst.nonFinite, now.nonFinite);
        if (now.escaped > worst.escaped) {
            worst.escaped = now.escaped;
            worst.escapedX = now.escapedX;
            worst.escapedY = now.escapedY;
        }
        ++frames;
        if (cmd.profile) profile.Add(engine::FrameTiming::last());
    } while (runner.AfterFrame() && (!cmd.frames || frames < *cmd.frames) && !StopSignal::Requested() &&
             !(window_ && window_->quitRequested()) && !engine::Application::quitRequested);
    if (!runner.error().empty()) {
        std::fprintf(stderr, "battle-sandbox: --battle: %s: %s\n", cmd.battle.c_str(), runner.error().c_str());
        return 2;
    }
    nlohmann::json summary = runner.Summary();
    summary["interrupted"] = StopSignal::Requested();
    if (cmd.profile) summary["profile"] = profile.Summary(physics_->bodyCount(), engine_->objectCount());
    // The most bodies seen at once that were not finite numbers or had left the arena.
    summary["world"] = {{"non_finite_bodies", worst.nonFinite}, {"escaped_bodies", worst.escaped}};
    if (worst.escaped) summary["world"]["escaped_at"] = {worst.escapedX, worst.escapedY};
    std::printf("%s\n", summary.dump().c_str());
    LogWindowPace();
    if (StopSignal::Requested()) return StopSignal::ExitCode();
    int shot = SaveScreenshot(cmd);
    return runner.shotFailed() ? 1 : shot;
}

// Win-rate runs: the file is read here once, so a fault in it is one message rather than one per child.
int App::RunMany(const CommandLine& cmd) {
    BattleRunner::Script script;
    if (std::string err = BattleRunner::Parse(cmd.battle, script); !err.empty()) {
        std::fprintf(stderr, "battle-sandbox: --battle: %s\n", err.c_str());
        return 2;
    }
    // The runs get fresh data folders: a player's own unit is read from this process's units folder, and
    // one that cannot be placed is told once here rather than by every run.
    for (size_t i = 0; i < script.place.size(); ++i)
        if (CustomUnit::IsCustomName(script.place[i].item))
            if (std::string why = CustomUnits::Problem(script.place[i].item); !why.empty()) {
                std::fprintf(stderr, "battle-sandbox: --battle: %s: place[%zu]: %s\n", cmd.battle.c_str(), i, why.c_str());
                return 2;
            }
    std::vector<std::string> passOn;
    std::error_code unitsEc;
    if (std::filesystem::is_directory(CustomUnits::Folder(), unitsEc))
        passOn.insert(passOn.end(), {"--units", CustomUnits::Folder()});
    if (!cmd.content.empty()) passOn.insert(passOn.end(), {"--content", cmd.content});
    if (cmd.cap) passOn.insert(passOn.end(), {"--cap", std::to_string(*cmd.cap)});
    if (cmd.scene) passOn.insert(passOn.end(), {"--scene", std::to_string(*cmd.scene)});
    if (cmd.ads) passOn.insert(passOn.end(), {"--ads", *cmd.ads});
    if (cmd.offline) passOn.push_back("--offline");
    if (cmd.verbose) passOn.push_back("--verbose");
    // Each run has a fresh data folder of its own: it is given the packs loaded here, by folder.
    passOn.insert(passOn.end(), {"--mods", "off"});
    for (const ModPacks::Pack& p : ModPacks::All())
        if (p.state == ModPacks::State::Loaded) passOn.insert(passOn.end(), {"--mod", p.root});
    std::error_code ec;
    std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (ec) {
        std::fprintf(stderr, "battle-sandbox: --runs: cannot find this program (/proc/self/exe): %s\n", ec.message().c_str());
        return 1;
    }
    StopSignal::Install();
    // Generous: a slow machine or the sanitizer build plays a battle several times slower than a quick one.
    double timeout = cmd.runTimeout.value_or(kDefaultRunTimeout + 10.0 * (script.seconds + script.afterEnd));
    WinRateRuns runs(self, cmd.battle, passOn, timeout);
    return runs.Run(cmd.seed.value_or(script.seed), *cmd.runs, WinRateRuns::Cores());
}

// A battle file's "level" must name a level of the dungeon scene it plays, and its "buys" need the endless war.
std::string App::CheckLevel(const BattleRunner::Script& script) {
    // Elsewhere a purchase would only select the item in the bar.
    if (!script.buys.empty() && BattleController::Exists() && !BattleMode::EndlessWar())
        return "\"buys\" needs the endless war scene, and scene " + std::to_string(script.scene) + " is not one";
    if (!script.level) return "";
    LevelManager* levels = LevelManager::Instance.get();
    if (!levels) return "\"level\" needs the dungeon scene, and scene " + std::to_string(script.scene) + " is not one";
    int count = static_cast<int>(levels->levels.size());
    if (*script.level >= count)
        return "\"level\" " + std::to_string(*script.level) + " is not a level of the dungeon (0.." +
               std::to_string(count - 1) + ")";
    return "";
}

// Frames at the display's rate with the real frame time, until the player quits or --frames ran out.
bool App::OpenWindow() {
    window_ = std::make_unique<engine::Window>("Battle Sandbox", 1280, 720, platform_->dataFolder() + "/window.json");
    if (window_->ok()) renderer_ = std::make_unique<engine::Renderer>(*engine_, window_->sdl());
    if (!window_->ok() || !renderer_->ok()) {
        std::fprintf(stderr, "battle-sandbox: cannot open the game window (see above); --headless runs without one\n");
        return false;
    }
    input_->SetPumpDeviceEvents(true);
    input_->rawEvent.Subscribe([this](const SDL_Event& e) {
        window_->HandleEvent(e);
        renderer_->HandleEvent(e);
        // A window brought back from the task bar is the desktop's return to the foreground.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_RESTORED)
            if (engine::AdvertisingSdk* ads = platform_->ads()) ads->OnAppForeground.Invoke();
    });
    return true;
}

// Every game frame in the window is as long as a headless one, whatever the display's rate or a dropped
// frame, so a battle plays the same way in the window as headless (a rematch is its battle again). Waits
// until the next frame is due; frames made up after a late one are played but not drawn.
void App::PaceWindowFrame() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    if (!windowClock_) {
        windowClock_ = std::make_unique<FrameClock>(kHeadlessFrame);
        windowLast_ = SDL_GetPerformanceCounter();
        windowDue_ = 1;
    }
    while (windowDue_ == 0) {
        Uint64 now = SDL_GetPerformanceCounter();
        windowDue_ = windowClock_->Due(static_cast<double>(now - windowLast_) / frequency);
        windowLast_ = now;
        if (windowDue_ == 0) SDL_Delay(std::max<Uint32>(1, static_cast<Uint32>(windowClock_->UntilNext() * 1000.0)));
    }
    --windowDue_;
    renderer_->drawEveryFrame = windowDue_ == 0;
}

void App::LogWindowPace() {
    if (!windowClock_) return;
    engine::Log::Info("window: " + std::to_string(windowClock_->madeUp()) + " frames made up after late ones, " +
                      std::to_string(windowClock_->givenUp()) + " given up (the game ran slower)");
}

int App::RunWindowed(const CommandLine& cmd) {
    if (!cmd.battle.empty()) return RunBattle(cmd);
    if (!OpenWindow()) return 1;
    if (!replay_) {
        scenes_->LoadScene(cmd.scene.value_or(0));
    } else if (std::string err = StartReplay(cmd); !err.empty()) {
        std::fprintf(stderr, "battle-sandbox: --replay: %s\n", err.c_str());
        return 2;
    }
    windowed_ = std::make_unique<WindowedRun>(cmd);
    engine::FrameTiming::SetEnabled(true);
#ifdef __EMSCRIPTEN__
    // A page may not block: the browser calls a step per display frame, and the run ends in the step.
    WebMainLoop::Start([this](double realSeconds) { return WebStep(realSeconds); });
    return 0;
#else
    while (WindowFrameAllowed()) {
        PaceWindowFrame();
        PlayWindowFrame();
    }
    return EndWindowed();
#endif
}

bool App::WindowFrameAllowed() const {
    return !window_->quitRequested() && !engine::Application::quitRequested &&
           (!windowed_->cmd.frames || windowed_->frames < *windowed_->cmd.frames);
}

// The sandbox, up and running for a frame, shows the replay in its viewer.
std::string App::StartReplay(const CommandLine& cmd) {
    scenes_->LoadScene(kSandboxScene);
    engine_->Frame(kHeadlessFrame);
    ReplayViewer* viewer = ReplayViewer::Find();
    if (!viewer) return "the sandbox scene has no replay viewer";
    viewer->Open(*replay_, std::filesystem::path(cmd.replay).stem().string());
    if (cmd.replayAt) viewer->SeekTo(*cmd.replayAt);
    return "";
}

// One frame shown: the game's frame, or in the replay viewer as many of the battle's frames as its speed
// asks for (a jump first plays them all undrawn), or none, a still frame.
void App::GameFrame() {
    ReplayViewer* viewer = ReplayViewer::Active();
    if (!viewer) {
        engine_->Frame(kHeadlessFrame);
        return;
    }
    const bool draw = renderer_ && renderer_->drawEveryFrame;
    if (renderer_) renderer_->drawEveryFrame = false;
    if (viewer->SeekPending()) viewer->RunSeek();
    const int n = viewer->FramesDue();
    if (renderer_) renderer_->drawEveryFrame = draw;
    if (n == 0) engine_->StillFrame(kHeadlessFrame);
    for (int i = 0; i < n; ++i) {
        if (renderer_) renderer_->drawEveryFrame = draw && i == n - 1;
        engine_->Frame(kHeadlessFrame);
    }
    if (renderer_) renderer_->drawEveryFrame = draw;
}

void App::PlayWindowFrame() {
    GameFrame();
    ++windowed_->frames;
    if (engine::Input::GetKeyDown(SDLK_F3)) windowed_->showProfile = !windowed_->showProfile;
    windowed_->live.Add(engine::FrameTiming::last());
    windowed_->all.Add(engine::FrameTiming::last());
    renderer_->overlayText =
        windowed_->showProfile ? windowed_->live.Text(physics_->bodyCount(), engine_->objectCount()) : "";
}

int App::EndWindowed() {
    if (windowed_->cmd.frames) std::printf("ran %ld frames\n", windowed_->frames);
    LogWindowPace();
    return SaveScreenshot(windowed_->cmd);
}

// One display frame of the page: the game frames due since the last one, only the last of them drawn.
bool App::WebStep(double realSeconds) {
    if (!windowClock_) windowClock_ = std::make_unique<FrameClock>(kHeadlessFrame);
    int due = windowClock_->Due(realSeconds);
    for (int i = 0; i < due; ++i) {
        if (!WindowFrameAllowed()) {
            EndWindowed();
            return false;
        }
        renderer_->drawEveryFrame = i == due - 1;
        PlayWindowFrame();
    }
    return true;
}

std::string App::WindowProfile() const {
    if (!windowed_) return "{}";
    return windowed_->all.Summary(physics_->bodyCount(), engine_->objectCount()).dump();
}

int App::SaveScreenshot(const CommandLine& cmd) {
    if (cmd.screenshot.empty()) return 0;
    // The renderer logs the reason (unwritable path, no target) as one error line.
    if (!renderer_->SaveScreenshot(cmd.screenshot)) return 1;
    std::printf("screenshot saved to %s\n", cmd.screenshot.c_str());
    return 0;
}
