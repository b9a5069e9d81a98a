/*
 * Picks a hoof's sprite from the sign of a direction; 0 counts as right.
 */
#include "game/actor/animals/FootPath.h"

REFLECT(FootPath, engine::Component) {
    t.Field("rendererr", &FootPath::rendererr).Field("Lsprt", &FootPath::Lsprt).Field("Rsprt", &FootPath::Rsprt);
}

void FootPath::SetImg(int direction) {
    if (rendererr) rendererr->sprite = direction < 0 ? Lsprt : Rsprt;
}
