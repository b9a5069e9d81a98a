#include "game/modes/endless/TowerBodyPath.h"

#include "engine/core/Engine.h"
#include "game/modes/endless/Tower.h"

REFLECT(TowerBodyPath, BodyPath) {}

void TowerBodyPath::Init(ActorController* _controller) {
    BodyPath::Init(_controller);
    tower = _controller ? _controller->GetComponent<Tower>() : nullptr;
}

void TowerBodyPath::TakeDamage(int dmg) {
    BodyPath::TakeDamage(dmg);
    if (tower) tower->UpdateHealth();
}

// The tower falls as a whole; no joints come apart and nothing is left lying.
void TowerBodyPath::Dead() {
    if (tower) tower->Dead();
}
