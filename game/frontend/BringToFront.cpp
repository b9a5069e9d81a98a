/*
 * Reorders on every enable, so siblings added while it was hidden end up behind it.
 */
#include "game/frontend/BringToFront.h"

#include "engine/core/GameObject.h"

REFLECT(BringToFront, engine::Component) {}

void BringToFront::OnEnable() { transform().SetAsLastSibling(); }
