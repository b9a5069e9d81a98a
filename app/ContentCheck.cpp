/*
 * Walks through a content folder and gathers its faults in one list. Run goes from the physics
 * settings to the raw assets, then to template copies and last to the scenes. Each step is wrapped
 * in Try, which turns exceptions and logged errors into fault lines, so one broken asset does not
 * keep the later ones from being looked at.
 */
#include "app/ContentCheck.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/data/Template.h"
#include "engine/physics/PhysicsWorld.h"

namespace {
// Every asset kind a content folder holds, with its file ending.
constexpr struct {
    const char* kind;
    const char* ext;
} kKinds[] = {{"items", ".json"},      {"sounds", ".json"},     {"animations", ".json"},
              {"animators", ".json"},  {"sprites", ".svg"},      {"templates", ".json"}};
}  // namespace

template <class F>
void ContentCheck::Try(const std::string& what, F&& step) {
    // Marks where the log stands now, so the loop at the end picks up only the errors this step
    // adds.
    size_t seen = engine::Log::Lines().size();
    try {
        step();
    } catch (const engine::ContentError& e) {
        // An asset that failed is loaded again by whatever uses it: report each fault once.
        if (std::find(faults_.begin(), faults_.end(), e.what()) == faults_.end()) faults_.push_back(e.what());
        // A throw stands for the whole step: errors logged before it are not added as further
        // faults.
        return;
    } catch (const std::exception& e) {
        faults_.push_back(what + ": " + e.what());
        return;
    }
    const auto& lines = engine::Log::Lines();
    for (size_t i = seen; i < lines.size(); ++i)
        if (lines[i].level == engine::Log::Level::Error) faults_.push_back(what + ": " + lines[i].text);
}

std::vector<std::string> ContentCheck::Run() {
    faults_.clear();
    Try(engine::PhysicsWorld::DefaultSettingsFile(), [&] { physics_.LoadSettings(); });
    for (const auto& k : kKinds) LoadEvery(k.kind, k.ext);
    InstantiateTemplates();
    LoadScenes();
    return faults_;
}

void ContentCheck::LoadEvery(const char* kind, const char* ext) {
    for (const std::string& name : engine::Resources::Names(kind, ext))
        Try(engine::Resources::FilePath(kind, name, ext), [&] { engine::Resources::LoadRaw(kind, name, ext); });
}

// A copy of each template in the empty world, removed at once: its creation hooks run, and their errors count.
void ContentCheck::InstantiateTemplates() {
    auto& world = engine::Engine::Get();
    for (const std::string& name : engine::Resources::Names("templates", ".json"))
        Try(engine::Resources::FilePath("templates", name, ".json"), [&] {
            const auto* t = engine::Resources::Load<engine::Template>(name);
            if (!t) return;
            if (engine::GameObject* copy = engine::Instantiate(t)) world.DestroyImmediate(copy);
        });
}

void ContentCheck::LoadScenes() {
    // Try swallows the exception of a failed load, so this flag, set only after LoadBuildList
    // returns, is how the code below learns whether there is a list to walk.
    bool listed = false;
    Try(engine::Resources::ContentRoot() + "/build.json", [&] {
        scenes_.LoadBuildList();
        listed = true;
    });
    if (!listed) return;
    for (int i = 0; i < scenes_.sceneCountInBuildSettings(); ++i)
        Try(engine::Resources::FilePath("scenes", scenes_.SceneName(i), ".json"), [&] { scenes_.LoadScene(i); });
}
