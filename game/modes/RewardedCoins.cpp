/*
 * Offers coins through the reward prompt and pays them out once the answer arrives. Offer()
 * returns straight away; the prompt later calls back into Grant() with the result.
 */
#include "game/modes/RewardedCoins.h"

#include "engine/core/Log.h"
#include "game/battle/SpawnItemController.h"
#include "game/frontend/UnlockReward.h"

namespace RewardedCoins {

std::string Message(int coins) { return "Watch video to add " + std::to_string(coins) + " coin?"; }

void Offer(engine::Component& owner, int coins) {
    UnlockReward* prompt = UnlockReward::instance.get();
    if (!prompt) {
        engine::Log::Warning("no reward prompt in this scene: no coins offered");
        return;
    }
    // The answer comes when the advertisement closes; by then the scene that asked may have gone.
    engine::Ref<engine::Component> asker(&owner);
    // The amount is captured by value, so the coins granted are those the message named, even if
    // the level has changed since.
    prompt->UnlockRequest(
        [asker, coins](bool watched) {
            if (asker) Grant(coins, watched);
        },
        Message(coins));
}

void Grant(int coins, bool watched) {
    if (!watched) {
        engine::Log::Info("rewarded coins: the advertisement was not watched; no coins");
        return;
    }
    SpawnItemController* spawn = SpawnItemController::Exists() ? SpawnItemController::Instance() : nullptr;
    if (!spawn) return;
    // UpdateCoin() takes a cost, hence the minus: 1000 coins are passed as -1000 and raise the
    // purse.
    spawn->UpdateCoin(-coins);
    engine::Log::Info("rewarded coins: +" + std::to_string(coins));
}

}  // namespace RewardedCoins
