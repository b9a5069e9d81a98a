#pragma once
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"

// Marks an armour piece; it has no behaviour of its own.
class ArmorUp : public engine::Component {
    REFLECT_TYPE(ArmorUp)
};
