#pragma once
#include "game/actor/LazerActorController.h"
#include "game/actor/monster/ZubrikSoundController.h"

// The toilet monster: a beam fighter that buzzes with every beam.
class ToiletMonsterActorController : public LazerActorController {
    REFLECT_TYPE(ToiletMonsterActorController)
    engine::Ref<ZubrikSoundController> soundController;

protected:
    std::unique_ptr<LazerActorState> NewState(LazerActorState::Kind kind) const override;
    void OnLazer() override;
};
