#pragma once
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"

// Every battle scene carries, switched off, its own copy of an object that lives for the whole process
// once it has started (the item library). The first scene switches its copy on; a later scene finds that
// one alive and drops its own before it ever wakes, so no second copy starts up only to remove itself
// again (single-instance components would report it as a duplicate).
class KeepFirstCopy : public engine::Component {
    REFLECT_TYPE(KeepFirstCopy)
    engine::Ref<engine::GameObject> copy;

    // The live copy kept under this name; null when none has started or the engine has gone.
    static engine::GameObject* kept(const std::string& name);

protected:
    void Awake() override;

private:
    // Keyed by object name: a scene change never looks up by address or iterates this.
    static inline std::map<std::string, engine::Ref<engine::GameObject>> kept_;
};
