// Template and item-record files as a content folder could hold them: compiled, then one copy made and
// removed in a world of its own. Content errors are the expected answer; anything else is a fault.
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/physics/PhysicsWorld.h"
#include "fuzz/FuzzSupport.h"

namespace {
struct World {
    engine::Engine engine;
    engine::PhysicsWorld physics{engine};
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ScratchContent();
    static World* world = new World;  // kept for the whole run: a world per input would cost most of the time
    std::string file = fuzz::WriteInput("templates/__fuzz.json", data, size);
    try {
        auto t = engine::Template::FromFile(file, "__fuzz");
        if (engine::GameObject* copy = engine::Instantiate(t.get())) world->engine.DestroyImmediate(copy);
    } catch (const engine::ContentError&) {
    }
    fuzz::WriteInput("items/__fuzz.json", data, size);
    engine::Resources::Forget("items", "__fuzz");
    try {
        engine::Resources::LoadRaw("items", "__fuzz", ".json");
    } catch (const engine::ContentError&) {
    }
    return 0;
}
