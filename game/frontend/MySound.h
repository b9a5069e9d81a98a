#pragma once
#include "engine/data/Reflection.h"

// Which interface sound a button plays.
enum class MySound { click = 0, play = 1 };

REFLECT_ENUM(MySound, "click", "play");
