/*
 * Fills the battle screen's item list for one category and handles presses on its entries.
 * SetSelectedCategories clears the old list, adds an entry per record, pads it with empty slots
 * and starts PlaceSlots, which sets the promotion slots among them a frame later. Entries and
 * padding share `spawneds`; the promotion slots stay outside it, so they are reused from one
 * category to the next. A press reaches SelectWeapone, which buys at once in endless war and
 * otherwise hands the record to the spawn controller as the current selection.
 */
#include "game/battle/ItemBarManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/ads/AdServiceManager.h"
#include "game/battle/BattleController.h"
#include "game/battle/BattleMode.h"
#include "game/battle/ItemLibrary.h"
#include "game/battle/SpawnItemController.h"
#include "game/frontend/ButtonItemSelect.h"
#include "game/frontend/TextToast.h"
#include "game/sandbox/CustomUnits.h"

namespace {
constexpr int kRewardCoins = 1000;
constexpr int kParkedSlotPosition = 99;  // past the end of any list
}  // namespace

REFLECT(ItemBarManager, engine::Component) {
    t.Field("leftTeamPopular", &ItemBarManager::leftTeamPopular)
        .Field("rightTeamPopular", &ItemBarManager::rightTeamPopular)
        .Field("leftCoin", &ItemBarManager::leftCoin)
        .Field("rightCoin", &ItemBarManager::rightCoin)
        .Field("selectItemPrefap", &ItemBarManager::selectItemPrefap)
        .Field("emptyItemPrefaps", &ItemBarManager::emptyItemPrefaps)
        .Field("holder", &ItemBarManager::holder)
        .Field("showRect", &ItemBarManager::showRect)
        .Field("NativeAdItems", &ItemBarManager::NativeAdItems)
        .Field("minItemCount", &ItemBarManager::minItemCount)
        .Method("SetSelectedCategories", &ItemBarManager::SetSelectedCategories)
        .Method("UpdatePopular", &ItemBarManager::UpdatePopular)
        .Method("UpdateCoin", &ItemBarManager::UpdateCoin)
        .Method("UpdateRedTeamGold", &ItemBarManager::UpdateRedTeamGold)
        .Method("AddGold", &ItemBarManager::AddGold);
}

void ItemBarManager::SetSelectedCategories(int index) {
    currentCategory_ = index;
    ClearList();
    ItemLibrary* library = ItemLibrary::Instance();
    int records = 0;
    if (index == kCustomCategory) {
        for (const CustomUnitRecord* unit : CustomUnits::All()) {
            AddEntry(*unit);
            ++records;
        }
    } else if (library) {
        for (const auto& record : library->ItemsForCategory(index)) {
            if (!record) continue;  // a broken name was already reported by the loader
            AddEntry(*record.get());
            ++records;
        }
    }
    PadWithEmptySlots(records);
    StartCoroutine(PlaceSlots());
    // In the sandbox the first entry is clicked for the player, so changing category also changes
    // the selection. The charging modes wait for a real press, since in endless war a press buys.
    if (BattleMode::Sandbox() && !spawneds.empty() && spawneds.front())
        if (auto* first = spawneds.front()->GetComponent<UISelectedButtton>()) first->ButtonClicked();
    if (showRect) showRect->SetHorizontalNormalizedPosition(0);
}

void ItemBarManager::ClearList() {
    for (auto& entry : spawneds)
        if (entry) engine::Destroy(entry.get());
    spawneds.clear();
}

void ItemBarManager::AddEntry(const WeaponData& record) {
    engine::GameObject* entry = engine::Instantiate(selectItemPrefap.get(), holder.get());
    if (!entry) return;
    spawneds.emplace_back(entry);
    auto* button = entry->GetComponent<ButtonItemSelect>();
    if (!button) return;
    // The handlers hold a Ref and test it, so a press that comes after the entry is gone does
    // nothing.
    engine::Ref<ButtonItemSelect> self(button);
    // Both kinds of record arrive as WeaponData, and the dynamic type tells them apart. A
    // catalogue entry reads its record back from the button's data, while a player's unit is
    // captured by pointer and so has to outlive its entry.
    auto* custom = dynamic_cast<const CustomUnitRecord*>(&record);
    if (!custom) {
        button->SetupButton([this, self] { if (self) SelectWeapone(self->data.get(), self.get()); }, {&record});
        return;
    }
    // A player's unit is no content asset: the entry keeps its record, shows it tinted and names it.
    button->SetupButton([this, self, custom] { if (self) SelectWeapone(custom, self.get()); }, {&record});
    if (button->icon) button->icon->color = custom->unit().tint;
    if (button->coinText && !BattleMode::Charging()) {
        // Up to 24 letters on an 84-pixel entry: a long name gets a smaller font instead of running over.
        const int length = static_cast<int>(custom->unit().name.size());
        button->coinText->text = custom->unit().name;
        // Names of up to 7 letters keep the full size. At size 20, 14 letters give 20 * 7 / 14 =
        // 10, and 24 letters give 5, which is raised to 9. The max guards against dividing by zero
        // for an empty name, and the clamp needs a starting size of at least 9.
        button->coinText->fontSize = std::clamp(button->coinText->fontSize * 7 / std::max(length, 1), 9, button->coinText->fontSize);
    }
}

// With a minimum of 12, 5 records get 8 empty slots and 11 get 2, so a padded list holds 13
// objects; from 12 records on nothing is added.
void ItemBarManager::PadWithEmptySlots(int records) {
    if (records >= minItemCount) return;
    for (int i = 0; i < minItemCount - records + 1; ++i)
        if (engine::GameObject* slot = engine::Instantiate(emptyItemPrefaps.get(), holder.get())) spawneds.emplace_back(slot);
}

int ItemBarManager::ShownSlotCount(int entries, int slots) {
    // Under four entries one slot shows; from there on it is one per four entries, with at least
    // one slot kept back. With 5 slots, 13 entries show 3 and 40 entries show 4.
    int shown = entries < 4 ? 1 : std::min(entries / 4, slots - 1);
    // Never more slots than exist: a list without slots shows none.
    return std::clamp(shown, 0, std::max(slots, 0));
}

engine::Routine ItemBarManager::PlaceSlots() {
    // Destroyed entries leave their parent when the frame ends; positions count only what stays.
    co_await engine::NextFrame();
    for (auto& slot : NativeAdItems) {
        if (!slot) continue;
        // Every slot is hidden and moved to the end first, so that places left from the last
        // category do not shift the positions counted below.
        slot->SetActive(false);
        if (holder && slot->transform().parent() != holder.get()) slot->transform().SetParent(holder.get(), false);
        slot->transform().SetSiblingIndex(kParkedSlotPosition);
    }
    // Padding counts as entries here: an empty category with a minimum of 12 still has 13.
    int shown = ShownSlotCount(static_cast<int>(spawneds.size()), static_cast<int>(NativeAdItems.size()));
    for (int i = 0; i < shown; ++i) {
        engine::GameObject* slot = NativeAdItems[static_cast<size_t>(i)].get();
        if (slot) {
            // Positions run 4, 9, 13, 17. Going upwards matters, as each one counts the slots
            // already set before it.
            slot->transform().SetSiblingIndex(SlotPosition(i));
            slot->SetActive(true);
        }
        co_await engine::NextFrame();  // one slot per frame
    }
}

void ItemBarManager::SelectWeapone(const WeaponData* data, ButtonItemSelect* selectedButton) {
    SpawnItemController* spawn = SpawnItemController::Instance();
    if (BattleMode::EndlessWar()) {
        if (spawn && data) spawn->EndlessWarSpawnItem(data, Team::BlueTeam);
        return;
    }
    // All entries are unselected before the pressed one is marked, which keeps a single highlight.
    // Padding without a ButtonItemSelect is passed over.
    for (auto& entry : spawneds)
        if (entry)
            if (auto* b = entry->GetComponent<ButtonItemSelect>()) b->SetUnSelected();
    if (selectedButton) selectedButton->SetSelected();
    // Null is stored as well, which leaves nothing selected.
    if (spawn) spawn->currentSelected = data;
    if (data)
        if (TextToast* toast = TextToast::Instance()) toast->ShowText(data->weaponName);
}

void ItemBarManager::UpdatePopular() {
    BattleController* battle = BattleController::Instance();
    if (!battle) return;
    if (rightTeamPopular) rightTeamPopular->text = std::to_string(battle->RedTeam.size());
    if (leftTeamPopular) leftTeamPopular->text = std::to_string(battle->BlueTeam.size());
}

void ItemBarManager::UpdateCoin() {
    SpawnItemController* spawn = SpawnItemController::Instance();
    if (spawn && leftCoin) leftCoin->text = std::to_string(spawn->currentCoin());
}

void ItemBarManager::UpdateRedTeamGold(int currentGold) {
    if (rightCoin) rightCoin->text = std::to_string(currentGold);
}

// The facade answers false, and says why on screen, when no video can play (offline among the reasons).
void ItemBarManager::AddGold() {
    if (!AdServiceManager::Instance) {
        OnRewardAnswered(false);
        return;
    }
    // The answer may come after this object is gone, so the callback holds a Ref and tests it.
    engine::Ref<ItemBarManager> self(this);
    AdServiceManager::Instance->RequestRewardAds([self](bool watched) {
        if (self) self->OnRewardAnswered(watched);
    });
}

void ItemBarManager::OnRewardAnswered(bool watched) {
    if (!watched) return;
    // The reward goes in as a negative amount, while the toast shows it as a gain.
    if (SpawnItemController* spawn = SpawnItemController::Instance()) spawn->UpdateCoin(-kRewardCoins);
    engine::Engine::Get().SendToFirst("ToastMessage", "Send", "+" + std::to_string(kRewardCoins) + "$");
}
