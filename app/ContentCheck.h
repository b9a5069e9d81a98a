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
// of stopping at the first.
class ContentCheck {
public:
    ContentCheck(engine::SceneManager& scenes, engine::PhysicsWorld& physics) : scenes_(scenes), physics_(physics) {}
    std::vector<std::string> Run();

private:
    void LoadEvery(const char* kind, const char* ext);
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
    std::vector<std::string> faults_;
};
