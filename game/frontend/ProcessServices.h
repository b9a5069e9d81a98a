#pragma once
#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/data/Template.h"

// Every scene may be the first one of a run, so every scene names the services that live for the whole
// process (scene loading, advertising, analytics, attribution, remote settings, consent). The first scene
// builds them; a later scene finds them alive and builds nothing, so no second copy starts up only to
// remove itself again (single-instance services would report it as a duplicate).
class ProcessServices : public engine::Component {
    REFLECT_TYPE(ProcessServices)
    engine::AssetRef<engine::Template> services;

    // The services built for this process; null before the first scene and after the engine has gone.
    static engine::GameObject* built() { return built_.get(); }

protected:
    void Awake() override;

private:
    static inline engine::Ref<engine::GameObject> built_;
};
