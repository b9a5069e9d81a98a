#pragma once
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/data/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

// A hoof whose picture changes with the way its mount faces.
class FootPath : public engine::Component {
    REFLECT_TYPE(FootPath)
    engine::Ref<engine::SpriteRenderer> rendererr;
    engine::AssetRef<engine::Sprite> Lsprt;
    engine::AssetRef<engine::Sprite> Rsprt;

    // `Lsprt` below 0, otherwise `Rsprt`.
    void SetImg(int direction);
};
