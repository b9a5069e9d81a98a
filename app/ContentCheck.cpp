#include "app/ContentCheck.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <filesystem>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorTargets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/ContentPack.h"
#include "engine/data/JsonFile.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/data/Template.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlatformConfig.h"
#include "game/battle/BattleController.h"
#include "game/battle/SpawnItemController.h"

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
    if (!pack_.empty()) return RunOnPack();
    Try(engine::PhysicsWorld::DefaultSettingsFile(), [&] { physics_.LoadSettings(); });
    for (const auto& k : kKinds) LoadEvery(k.kind, k.ext);
    InstantiateTemplates();
    LoadScenes();
    LoadConfig();
    return faults_;
}

// A pack holds no scenes or settings files, so its check is its layout, its files and its templates' copies.
std::vector<std::string> ContentCheck::RunOnPack() {
    faults_ = engine::ContentPack::CheckLayout(pack_);
    if (!faults_.empty()) return faults_;  // nothing in a pack of the wrong shape is read
    CheckPackInfo();
    for (const auto& k : kKinds) CheckNamesAreNew(k.kind, k.ext);
    if (!faults_.empty()) return faults_;
    for (const auto& k : kKinds) LoadEvery(k.kind, k.ext);
    InstantiateTemplates();
    return faults_;
}

std::vector<std::string> ContentCheck::Names(const char* kind, const char* ext) const {
    return pack_.empty() ? engine::Resources::Names(kind, ext) : engine::Resources::NamesIn(pack_, kind, ext);
}

// A pack adds assets and replaces none: a battle or level of the base game plays the same with it.
void ContentCheck::CheckNamesAreNew(const char* kind, const char* ext) {
    namespace fs = std::filesystem;
    std::vector<std::string> elsewhere = {engine::Resources::ContentRoot()};
    for (const std::string& other : engine::Resources::Packs())
        if (other != pack_) elsewhere.push_back(other);
    for (const std::string& name : Names(kind, ext))
        for (const std::string& root : elsewhere) {
            std::error_code ec;
            if (!fs::exists(fs::path(root) / kind / (name + ext), ec)) continue;
            const bool base = root == engine::Resources::ContentRoot();
            faults_.push_back((fs::path(pack_) / kind / (name + ext)).string() + ": " +
                              (base ? std::string("the base content") : "the pack \"" + fs::path(root).filename().string() + "\"") +
                              " already has an asset of this name (a pack adds assets under names of its own)");
            break;
        }
}

// pack.json: an optional title and description for the mods screen.
void ContentCheck::CheckPackInfo() {
    const std::string file = (std::filesystem::path(pack_) / engine::ContentPack::kInfoFile).string();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    Try(file, [&] { engine::ContentPack::ReadInfo(file); });
}

void ContentCheck::LoadEvery(const char* kind, const char* ext) {
    for (const std::string& name : Names(kind, ext))
        Try(engine::Resources::FilePath(kind, name, ext), [&] {
            engine::Resources::LoadRaw(kind, name, ext);
            if (std::string(kind) == "sprites") CheckPicture(engine::Resources::FilePath(kind, name, ext));
        });
}

// A sprite is drawn only once a window shows it: here it is rasterised once, so bytes that are no picture show.
void ContentCheck::CheckPicture(const std::string& file) {
    std::string text, err;
    if (!engine::JsonFile::ReadText(file, text, err)) throw engine::ContentError(file + ": " + err);
    SDL_RWops* rw = text.find("<svg") == std::string::npos ? nullptr : SDL_RWFromConstMem(text.data(), int(text.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, 16, 16) : nullptr;
    if (rw) SDL_RWclose(rw);
    const bool drawn = s && s->w > 0 && s->h > 0;
    if (s) SDL_FreeSurface(s);
    if (!drawn) throw engine::ContentError(file + ": not an SVG picture");
}

// Each animated track must name an object of the template it plays on; one that names nothing never moves.
void ContentCheck::CheckAnimatedPaths(const std::string& file, engine::GameObject& copy) {
    for (engine::Animator* animator : copy.GetComponentsInChildren<engine::Animator>()) {
        const engine::AnimatorController* controller = animator->controller.get();
        if (!controller) continue;
        for (const engine::AnimatorBinding& b : controller->bindings)
            if (!engine::AnimatorTargets::Find(animator->gameObject(), b))
                faults_.push_back(file + ": " + animator->gameObject().name + ": animator \"" +
                                  animator->controller.name() + "\": track path \"" + b.path + "\" (" + b.target.text +
                                  ") names nothing in this template");
    }
}

// A copy of each template in the empty world, removed at once: its creation hooks run, and their errors count.
void ContentCheck::InstantiateTemplates() {
    auto& world = engine::Engine::Get();
    for (const std::string& name : Names("templates", ".json"))
        Try(engine::Resources::FilePath("templates", name, ".json"), [&] {
            const auto* t = engine::Resources::Load<engine::Template>(name);
            if (!t) return;
            if (engine::GameObject* copy = engine::Instantiate(t)) {
                CheckAnimatedPaths(engine::Resources::FilePath("templates", name, ".json"), *copy);
                world.DestroyImmediate(copy);
            }
        });
}

void ContentCheck::LoadScenes() {
    bool listed = false;
    Try(engine::Resources::ContentRoot() + "/build.json", [&] {
        scenes_.LoadBuildList();
        listed = true;
    });
    if (!listed) return;
    for (int i = 0; i < scenes_.sceneCountInBuildSettings(); ++i) {
        const std::string file = engine::Resources::FilePath("scenes", scenes_.SceneName(i), ".json");
        Try(file, [&] {
            scenes_.LoadScene(i);
            // A scene that places fighters is a battle; without its controller a battle places nothing.
            auto& world = engine::Engine::Get();
            if (world.FindObjectOfType<SpawnItemController>() && !world.FindObjectOfType<BattleController>())
                throw engine::ContentError(file + ": no object has a BattleController (a battle scene needs one)");
        });
    }
}

// The start-up reads it; a damaged one must fail here too.
void ContentCheck::LoadConfig() {
    const std::string file = engine::Resources::ContentRoot() + "/config.json";
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) Try(file, [&] { engine::PlatformConfig::Load(file); });
}
