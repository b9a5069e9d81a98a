#pragma once
#include "game/actor/LazerActorController.h"

// The titan: a beam fighter that fires silently.
class TitanActorController : public LazerActorController {
    REFLECT_TYPE(TitanActorController)

protected:
    std::unique_ptr<LazerActorState> NewState(LazerActorState::Kind kind) const override;
};
