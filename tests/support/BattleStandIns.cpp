/*
 * Keeps the shared journal in a function-local static, built on first use.
 */
#include "tests/support/BattleStandIns.h"

#include "engine/core/GameObject.h"

using standins::Journal;

std::vector<std::string>& standins::Journal() {
    static std::vector<std::string> j;
    return j;
}

