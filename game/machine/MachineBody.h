#pragma once
#include "engine/core/Log.h"
#include "engine/core/Engine.h"
#include "game/body/BodyPath.h"

// The main body part of a machine: no hurt looks, and its death destroys the machine that owns it, through
// that machine's own Destroy. A part without such a machine above it only goes.
template <class Machine>
class MachineBody : public BodyPath {
public:
    void Hurt() override {}
    void Dead() override {
        if (controller) engine::Destroy(&controller->gameObject(), kRemoveDelay);
        if (auto* machine = GetComponentInParent<Machine>())
            machine->Destroy();
        else
            engine::Log::Warning(gameObject().name + ": a machine body part died with no machine to destroy");
        engine::Destroy(this);
    }
};
