#pragma once
#include "engine/data/Resources.h"
#include "engine/render/Sprite.h"

// Armour description carried by item records. Nothing reads it yet; fighters are not changed by it.
class ArmorData : public engine::DataRecord {
    REFLECT_TYPE(ArmorData)
    int HealthPoint = 250;
    engine::AssetRef<engine::Sprite> Head, Body, UpperHand, LowerHand, UpperLeg, lowerLeg, Foot;
};

template <>
struct engine::AssetTraits<ArmorData> : engine::AssetTraits<engine::DataRecord> {};
