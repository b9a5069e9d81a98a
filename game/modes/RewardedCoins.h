#pragma once
#include <string>

#include "engine/core/Component.h"

// The add-coin buttons of the dungeon and of endless war: the scene's reward prompt offers an advertisement,
// and one watched to the end adds the coins to the player's purse.
namespace RewardedCoins {

// "Watch video to add N coin?"
std::string Message(int coins);
// Opens the scene's reward prompt for `coins`, answered on behalf of `owner`; without a prompt nothing is
// offered (one log line).
void Offer(engine::Component& owner, int coins);
// The prompt's answer: a watched advertisement adds `coins`; a closed prompt or an ad that could not show
// changes nothing.
void Grant(int coins, bool watched);

}  // namespace RewardedCoins
