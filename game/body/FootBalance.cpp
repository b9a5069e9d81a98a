#include "game/body/FootBalance.h"

#include "engine/core/Transform.h"

REFLECT(FootBalance, engine::Component) {}

void FootBalance::Update() { transform().SetRotation(0); }
