#pragma once
#include <string>
#include <vector>

namespace engine {
class GameObject;
class PhysicsWorld;
class SceneManager;
}  // namespace engine

// Loads every item, template, sound, animation, sprite and scene of the content folder, makes one copy of
// every template in an empty world, and collects one line per fault ("file: key: what is wrong") instead
// of stopping at the first. Given a pack (a folder laid over the content with Resources::SetPacks), it
// checks the pack's own files the same way, and that each of its assets has a name of its own.
class ContentCheck {
public:
    ContentCheck(engine::SceneManager& scenes, engine::PhysicsWorld& physics, std::string pack = "")
        : scenes_(scenes), physics_(physics), pack_(std::move(pack)) {}
    std::vector<std::string> Run();

private:
    std::vector<std::string> RunOnPack();
    // The asset names to check: every one, or the pack's own.
    std::vector<std::string> Names(const char* kind, const char* ext) const;
    void LoadEvery(const char* kind, const char* ext);
    void CheckNamesAreNew(const char* kind, const char* ext);
    void CheckPackInfo();
    void InstantiateTemplates();
    void LoadScenes();
    void LoadConfig();
    static void CheckPicture(const std::string& file);
    void CheckAnimatedPaths(const std::string& file, engine::GameObject& copy);
    // Runs one step; a content error or an error logged meanwhile becomes a fault.
    template <class F>
    void Try(const std::string& what, F&& step);

    engine::SceneManager& scenes_;
    engine::PhysicsWorld& physics_;
    std::string pack_;
    std::vector<std::string> faults_;
};
