#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/Reflection.h"
#include "engine/render/SpriteRenderer.h"

// Keeps an armour piece mirrored like the body part it covers.
class ArmorPathUpdater : public engine::Component {
    REFLECT_TYPE(ArmorPathUpdater)
    // The covered part's sprite is looked up this long after the piece appears (once the fighter is built).
    static constexpr float kLookupDelay = 0.1f;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Routine FindTarget();
    engine::Ref<engine::SpriteRenderer> targetR;
    engine::Ref<engine::SpriteRenderer> myR;
};
