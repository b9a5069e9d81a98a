/*
 * Turns positions in build.json's scene list into running scenes. LoadScene compiles, builds and
 * activates within one call, while LoadSceneAsync only records a request that FrameEnd carries out
 * a stage at a time. Both go through CompileScene, which merges a scene with those it extends, and
 * end in Activate, which swaps the old scene for the new one. LoadBuildList has to run first,
 * since an index outside the list is refused.
 */
#include "engine/data/SceneManager.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"

namespace engine {
namespace {
}

SceneManager::SceneManager(Engine& engine) : InstalledSystem(engine) {}

// Writes out settings held back since the last scene change, as no further Activate will do it.
SceneManager::~SceneManager() { PlayerPrefs::Flush(); }

// The position in the list is the build index: ["Menu", "Arena"] makes Menu 0 and Arena 1.
void SceneManager::LoadBuildList() {
    std::string file = Resources::ContentRoot() + "/build.json";
    json doc = ReadJsonFile(file);
    CompileContext ctx(file);
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
        ctx.Fail("expected {\"scenes\": [scene names in build order]}");
    buildList_.clear();
    for (size_t i = 0; i < doc["scenes"].size(); ++i) {
        CompileContext::Scope s(ctx, "scenes[" + std::to_string(i) + "]");
        const json& name = doc["scenes"][i];
        if (!name.is_string()) ctx.Fail("expected a scene name, found " + JsonKind(name));
        if (!engine::Resources::Exists("scenes", name.get<std::string>(), ".json"))
            ctx.Fail("no scene file named \"" + name.get<std::string>() + "\"");
        buildList_.push_back(name.get<std::string>());
    }
    if (buildList_.empty()) ctx.Fail("\"scenes\" lists no scene; the first is the one the game starts in");
}

std::shared_ptr<CompiledTree> SceneManager::CompileScene(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings())
        throw ContentError("scene " + std::to_string(buildIndex) + " is not in the build list (0.." +
                           std::to_string(sceneCountInBuildSettings() - 1) + ")");
    std::string file = Resources::FilePath("scenes", SceneName(buildIndex), ".json");
    std::vector<std::string> chain;
    return std::make_shared<CompiledTree>(CompiledTree::CompileRoots(ResolveScene(SceneName(buildIndex), chain), file));
}

// A scene may extend another: its "objects" patch the base's roots by name (new names are added, "remove"
// drops one) and "override" patches objects by path, as a template's "extend" does.
json SceneManager::ResolveScene(const std::string& name, std::vector<std::string>& chain) {
    std::string file = Resources::FilePath("scenes", name, ".json");
    // The chain holds the scenes whose "extend" is being followed. If A extends B and B extends A,
    // it is [A, B] when A comes up again, and the load stops here.
    if (std::find(chain.begin(), chain.end(), name) != chain.end())
        throw ContentError(file + ": \"extend\" makes a cycle through " + name);
    if (!Resources::Exists("scenes", name, ".json")) {
        // The last name in the chain is the scene that asked for this one, so the message points
        // at the file with the bad "extend".
        std::string from = chain.empty() ? "" : Resources::FilePath("scenes", chain.back(), ".json") + ": extend: ";
        throw ContentError(from + "no scene named \"" + name + "\"");
    }
    json doc = ReadJsonFile(file);
    CompileContext ctx(file);
    if (!doc.is_object() || (!doc.contains("objects") && !doc.contains("extend")))
        ctx.Fail("expected {\"objects\": [...]}");
    for (auto& [key, _] : doc.items())
        if (key != "objects" && key != "name" && key != "extend" && key != "override")
            ctx.Fail("unknown scene field \"" + key + "\"");
    json objects = doc.value("objects", json::array());
    if (!objects.is_array()) ctx.Fail("\"objects\" must be a list");
    if (!doc.contains("extend")) {
        if (doc.contains("override")) ctx.Fail("\"override\" needs \"extend\"");
        return objects;
    }
    if (!doc["extend"].is_string()) ctx.Fail("\"extend\" must name a scene");
    chain.push_back(name);
    json root = {{"children", ResolveScene(doc["extend"].get<std::string>(), chain)}};
    chain.pop_back();
    MergeNode(root, {{"children", objects}}, ctx);
    if (doc.contains("override")) {
        CompileContext::Scope s(ctx, "override");
        if (!doc["override"].is_object()) ctx.Fail("expected an object of path: patch");
        for (auto& [path, patch] : doc["override"].items()) {
            CompileContext::Scope ps(ctx, path);
            json* node = FindNodeByPath(root, path);
            if (!node) ctx.Fail("no object at this path");
            MergeNode(*node, patch, ctx);
        }
    }
    return root["children"];
}

// Roots are woken last, so their start-up code already finds the new scene active. IsAlive is
// asked just before each one because waking an earlier root may have destroyed it.
void SceneManager::Activate(Scene* s, const std::vector<GameObject*>& roots) {
    // The scene change is already a pause for the player: settings kept back from the last scene go to disk.
    PlayerPrefs::Flush();
    if (Scene* old = engine_.activeScene(); old && old != s) engine_.UnloadScene(old);
    engine_.SetActiveScene(s);
    engine_.SetSceneLoaded(s);
    for (GameObject* r : roots)
        if (r->IsAlive()) r->AwakeTree();
}

Scene* SceneManager::LoadScene(int buildIndex) {
    // Compiling first means a broken file throws while the old scene is untouched. Fields are set
    // only once all nodes exist, since a reference may point to an object built later.
    auto tree = CompileScene(buildIndex);
    Scene* s = engine_.CreateScene(SceneName(buildIndex), buildIndex);
    CompiledTree::Building b;
    tree->BuildNodes(b, tree->nodes.size(), nullptr, s);
    tree->ApplyFields(b);
    Activate(s, b.roots);
    return s;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    // Only one load runs at a time: a request made meanwhile gets the running operation, and its
    // own index is dropped. A bad index is not noticed here but in FrameEnd.
    if (op_) return op_;
    op_ = std::make_shared<AsyncOperation>();
    op_->buildIndex = buildIndex;
    stage_ = 0;
    return op_;
}

Scene* SceneManager::GetActiveScene() const { return engine_.activeScene(); }

// One step of a background load per frame: compile, build objects in batches, set fields, activate.
void SceneManager::FrameEnd() {
    // With 250 nodes and nodesPerFrame at 100, a load takes six calls: one to compile, three to
    // build, one for the fields and one to activate.
    if (!op_) return;
    try {
        if (stage_ == 0) {
            pendingTree_ = CompileScene(op_->buildIndex);
            pendingScene_ = engine_.CreateScene(SceneName(op_->buildIndex), op_->buildIndex);
            // Clears the node position and roots that a failed load may have left behind.
            building_ = {};
            stage_ = 1;
        } else if (stage_ == 1) {
            // At least one node per frame, or a setting of zero would never finish and a negative
            // one would turn into a huge size_t.
            pendingTree_->BuildNodes(building_, static_cast<size_t>(std::max(1, nodesPerFrame)), nullptr, pendingScene_);
            if (building_.next >= pendingTree_->nodes.size()) stage_ = 2;
        } else if (stage_ == 2) {
            pendingTree_->ApplyFields(building_);
            stage_ = 3;
        } else {
            Activate(pendingScene_, building_.roots);
            op_->progress = 1;
            op_->isDone = true;
            op_.reset();
            pendingTree_.reset();
            building_ = {};
            return;
        }
    } catch (const ContentError& e) {
        Log::Error(std::string("scene load failed: ") + e.what());
        if (pendingScene_) engine_.UnloadScene(pendingScene_);
        pendingScene_ = nullptr;
        // Set on failure as well, so a caller waiting on isDone does not wait forever; progress is
        // not raised to 1.
        op_->isDone = true;
        op_.reset();
        return;
    }
    float units = pendingTree_ ? static_cast<float>(pendingTree_->nodes.size()) + 3 : 1;
    // One unit for compiling, one per object built, one for the fields, one for activation.
    float done = 1 + static_cast<float>(building_.next) + (stage_ >= 3 ? 1 : 0);
    // With 7 nodes there are 10 units: 0.1 after compiling, 0.8 once all are built, 0.9 after the
    // fields. The cap keeps big scenes below 1 until activation: 202 of 203 units would otherwise
    // show as 0.995.
    op_->progress = std::min(0.99f, done / units);
}

}  // namespace engine
