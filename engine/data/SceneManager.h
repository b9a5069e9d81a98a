#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/InstalledSystem.h"
#include "engine/data/Template.h"

namespace engine {

class Scene;

// Progress of an asynchronous scene load: 0..1, done once the new scene has replaced the old one.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    int buildIndex = -1;
};

// The build list (content/build.json) and scene loading. A scene file is content/scenes/<name>.json
// holding {"objects": [...]}; its object references are paths from the scene's roots. A scene may
// {"extend": "Base", "objects": [...patches by root name...], "override": {"Root/Child": patch}}.
class SceneManager : public InstalledSystem<SceneManager> {
public:
    explicit SceneManager(Engine& engine);
    // The game's scenes end here: settings kept back from the last one are written.
    ~SceneManager();

    // Reads the build list; a broken list throws ContentError.
    void LoadBuildList();
    int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
    const std::string& SceneName(int buildIndex) const { return buildList_.at(static_cast<size_t>(buildIndex)); }

    // Compiles a scene without building it, so a broken scene file is reported; throws ContentError.
    void CheckScene(int buildIndex) const { CompileScene(buildIndex); }
    // Replaces the loaded scene at once. Throws ContentError on a broken scene file.
    Scene* LoadScene(int buildIndex);
    // Builds the scene over several frames, then replaces the loaded one. A second request while one
    // is running returns the running one.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    Scene* GetActiveScene() const;
    bool isLoading() const { return static_cast<bool>(op_); }

    // Objects created per frame while loading in the background.
    int nodesPerFrame = 64;

    void FrameEnd() override;

private:
    void Activate(Scene* s, const std::vector<GameObject*>& roots);
    std::shared_ptr<CompiledTree> CompileScene(int buildIndex) const;
    static json ResolveScene(const std::string& name, std::vector<std::string>& chain);
    std::vector<std::string> buildList_;
    std::shared_ptr<AsyncOperation> op_;
    std::shared_ptr<CompiledTree> pendingTree_;
    Scene* pendingScene_ = nullptr;
    CompiledTree::Building building_;
    int stage_ = 0;
};

}  // namespace engine
