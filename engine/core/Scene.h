#pragma once
#include <string>

namespace engine {

// A loaded scene: a name, its build index, and whether its objects take part in the frame yet.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }

private:
    friend class Engine;
    std::string name_;
    int buildIndex_;
    bool loaded_ = false;  // false while an asynchronous load is still building it
};

}  // namespace engine
