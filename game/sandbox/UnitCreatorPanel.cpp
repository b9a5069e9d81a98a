/*
 * Edits one draft unit by stepping through its parts and typing a name, and saves, reopens or
 * deletes units as files. draft_ is the unit itself, while chosen_ holds, for each part, the
 * position in options_ or tints from which Step moves on. Start has to read the catalogue before
 * NewClicked can fill the draft with first choices. Changes to the draft end in Show, which
 * redraws the panel from it. Save and delete go to the store first, then to CustomUnits, then to
 * the item bar.
 */
#include "game/sandbox/UnitCreatorPanel.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "game/actor/weapon/WeaponData.h"
#include "game/battle/ItemBarManager.h"
#include "game/battle/ItemLibrary.h"
#include "game/sandbox/CustomUnits.h"
#include "game/sandbox/LayoutStore.h"
#include "game/sandbox/NameInput.h"
#include "game/sandbox/SandboxOnly.h"

REFLECT(UnitCreatorPanel, engine::Component) {
    t.Field("panel", &UnitCreatorPanel::panel)
        .Field("buttons", &UnitCreatorPanel::buttons)
        .Field("partTexts", &UnitCreatorPanel::partTexts)
        .Field("partIcons", &UnitCreatorPanel::partIcons)
        .Field("tintSwatch", &UnitCreatorPanel::tintSwatch)
        .Field("nameText", &UnitCreatorPanel::nameText)
        .Field("priceText", &UnitCreatorPanel::priceText)
        .Field("statusText", &UnitCreatorPanel::statusText)
        .Field("unitTexts", &UnitCreatorPanel::unitTexts)
        .Field("tints", &UnitCreatorPanel::tints)
        .Field("folder", &UnitCreatorPanel::folder);
    t.Method("Open", &UnitCreatorPanel::Open)
        .Method("Close", &UnitCreatorPanel::Close)
        .Method("Toggle", &UnitCreatorPanel::Toggle)
        .Method("Next", &UnitCreatorPanel::Next)
        .Method("Previous", &UnitCreatorPanel::Previous)
        .Method("Pick", &UnitCreatorPanel::Pick)
        .Method("NewClicked", &UnitCreatorPanel::NewClicked)
        .Method("SaveClicked", &UnitCreatorPanel::SaveClicked)
        .Method("DeleteClicked", &UnitCreatorPanel::DeleteClicked);
}

namespace {
// Indexed by part number, in the same order as the parts array in Show.
const char* const kPartNames[UnitCreatorPanel::kPartCount] = {"Character", "Weapon", "Shield", "Ride", "Tint"};

// Null for "none" and for a part that no longer exists; Load is reached only for a name that
// Exists confirms.
const WeaponData* Record(const std::string& name) {
    return name.empty() || !engine::Resources::Exists<WeaponData>(name) ? nullptr : engine::Resources::Load<WeaponData>(name);
}

// A part without a record, or whose record has no display name, shows its raw name, so a unit with
// a part that is gone still tells which one.
std::string Shown(const std::string& name) {
    const WeaponData* r = Record(name);
    if (name.empty()) return "none";
    return r && !r->weaponName.empty() ? r->weaponName : name;
}

void Toast(const std::string& text) { engine::Engine::Get().SendToFirst("ToastMessage", "Send", text); }
}  // namespace

UnitStore UnitCreatorPanel::Store() const { return UnitStore(folder.empty() ? CustomUnits::Folder() : folder); }

void UnitCreatorPanel::Start() {
    if (!SandboxOnly(*this, buttons)) return Close();
    // With at least one tint, a default colour, stepping and the first choice have something to
    // take.
    if (tints.empty()) tints.push_back({});
    ReadCatalogue();
    NewClicked();
}

void UnitCreatorPanel::OnDestroy() { NameInput::End(this); }

// What the item bar offers: the characters, the melee and ranged weapons, and none or a shield, none or a ride.
void UnitCreatorPanel::ReadCatalogue() {
    for (auto& o : options_) o.clear();
    // The empty name stands for "none" and comes first, so position 0 means no shield or no ride.
    // Both entries go in before the library check and are there even without a library; the
    // character and weapon lists then stay empty and Step leaves those parts alone.
    options_[kShield].push_back("");
    options_[kMount].push_back("");
    const ItemLibrary* library = ItemLibrary::Instance();
    if (!library) return;
    auto add = [](std::vector<std::string>& to, const ItemLibrary::Items& items) {
        for (const auto& item : items)
            if (item) to.push_back(item.name());
    };
    add(options_[kCharacter], library->characters);
    add(options_[kWeapon], library->stable);
    add(options_[kWeapon], library->ranged);
    add(options_[kShield], library->shield);
    add(options_[kMount], library->riseAnimal);
}

void UnitCreatorPanel::Update() {
    using engine::Input;
    bool ctrl = Input::GetKey(SDLK_LCTRL) || Input::GetKey(SDLK_RCTRL);
    // Handled before the open check, since the same keys also open the closed panel.
    if (ctrl && Input::GetKeyDown(SDLK_u)) Toggle();
    if (!open()) return;
    NameInput::Resume(this);
    if (NameInput::Type(this, draft_.name, offered_, LayoutStore::kMaxName)) Show();
}

void UnitCreatorPanel::Open() {
    if (!panel) return;
    panel->SetActive(true);
    // Takes the typed keys from a panel opened earlier, which gets them back through Resume after
    // this one closes.
    NameInput::Begin(this);
    Say("Choose the parts, type a name, SAVE");
    Show();
}

void UnitCreatorPanel::Close() {
    if (panel) panel->SetActive(false);
    NameInput::End(this);
}

void UnitCreatorPanel::Toggle() {
    if (open()) Close();
    else Open();
}

// Covers the four named parts only. The default case returns the mount, so callers set the tint
// themselves and never pass kTint.
std::string& UnitCreatorPanel::Field(int part) {
    switch (part) {
        case kCharacter: return draft_.character;
        case kWeapon: return draft_.weapon;
        case kShield: return draft_.shield;
        default: return draft_.mount;
    }
}

void UnitCreatorPanel::Next(int part) { Step(part, 1); }
void UnitCreatorPanel::Previous(int part) { Step(part, -1); }

void UnitCreatorPanel::Step(int part, int by) {
    if (part < 0 || part >= kPartCount) return;
    size_t count = part == kTint ? tints.size() : options_[static_cast<size_t>(part)].size();
    if (count == 0) return;
    size_t& at = chosen_[static_cast<size_t>(part)];
    // Adding count before the cast keeps the sum from going negative, and the remainder wraps at
    // both ends. With 5 options, back from 0 is (0 + 5 + 4) % 5 = 4, and forward from 4 is (4 + 5
    // + 6) % 5 = 0.
    at = (at + count + static_cast<size_t>(by + static_cast<int>(count))) % count;
    if (part == kTint) draft_.tint = tints[at];
    else Field(part) = options_[static_cast<size_t>(part)][at];
    Show();
}

std::string UnitCreatorPanel::FreeName() const {
    // binary_search needs the names in sorted order. With unit1 taken, the result is unit2.
    std::vector<std::string> taken = Store().Names();
    for (int i = 1;; ++i) {
        std::string name = "unit" + std::to_string(i);
        if (!std::binary_search(taken.begin(), taken.end(), name)) return name;
    }
}

void UnitCreatorPanel::NewClicked() {
    // Position 0 for each part matches the front() entries put into the draft below.
    chosen_.fill(0);
    draft_ = {};
    for (int part = kCharacter; part <= kMount; ++part)
        if (!options_[static_cast<size_t>(part)].empty()) Field(part) = options_[static_cast<size_t>(part)].front();
    draft_.tint = tints.empty() ? engine::Color{} : tints.front();
    draft_.name = FreeName();
    // Marks the name as a suggestion, so the first character typed replaces it.
    offered_ = true;
    Say("A new unit");
    Show();
}

void UnitCreatorPanel::Pick(int row) {
    if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return;
    const std::string name = rows_[static_cast<size_t>(row)];
    UnitStore::Loaded got;
    // The draft is replaced only after a good load; on an error the unit being edited stays as it
    // was.
    if (std::string err = Store().Load(name, got); !err.empty()) {
        Say(err);
        return Show();
    }
    draft_ = got.unit;
    offered_ = false;
    for (int part = kCharacter; part <= kMount; ++part) {
        const auto& o = options_[static_cast<size_t>(part)];
        auto it = std::find(o.begin(), o.end(), Field(part));
        // A part the catalogue does not offer keeps its value in the draft and only its position
        // falls back to 0, so saving untouched writes the same part. Next then moves to position
        // 1.
        chosen_[static_cast<size_t>(part)] = it == o.end() ? 0 : static_cast<size_t>(it - o.begin());
    }
    auto tint = std::find(tints.begin(), tints.end(), draft_.tint);
    chosen_[kTint] = tint == tints.end() ? 0 : static_cast<size_t>(tint - tints.begin());
    Say(got.fromBackup ? name + " was damaged; opened its backup" : "Editing " + name);
    Show();
}

void UnitCreatorPanel::SaveClicked() {
    if (!UnitStore::ValidName(draft_.name)) return Say("Name the unit with letters, digits, - and _");
    if (std::string err = Store().Save(draft_); !err.empty()) {
        engine::Log::Warning("unit " + draft_.name + " not saved: " + err);
        return Say("Could not save " + err);
    }
    // Registered only once the file is written, so a failed save does not change what the unit's
    // name places.
    CustomUnits::Register(draft_);
    // The name now belongs to a saved unit, so further typing adds to it instead of replacing it.
    offered_ = false;
    Say("Saved " + draft_.name + " (" + std::to_string(draft_.Price()) + " coins)");
    engine::Log::Info(status_);
    Toast(status_);
    Show();
    RefreshItemBar();
}

void UnitCreatorPanel::DeleteClicked() {
    // Deletes the unit named in the draft, which may have been typed since a row was picked.
    if (std::string err = Store().Remove(draft_.name); !err.empty()) return Say(err);
    CustomUnits::Forget(draft_.name);
    // Copied because NewClicked puts a fresh name into the draft. The message follows NewClicked
    // for a like reason: that call sets its own status.
    std::string gone = draft_.name;
    NewClicked();
    Say("Deleted " + gone);
    engine::Log::Info(status_);
    RefreshItemBar();
}

// The Custom tab shows the units as they are now.
void UnitCreatorPanel::RefreshItemBar() const {
    // Reselects the tab only if it is the current one, so a save does not pull the player away
    // from another tab.
    if (ItemBarManager* bar = ItemBarManager::Instance())
        if (bar->currentCategory() == ItemBarManager::kCustomCategory) bar->SetSelectedCategories(ItemBarManager::kCustomCategory);
}

void UnitCreatorPanel::Say(const std::string& text) {
    status_ = text;
    if (statusText) statusText->text = text;
}

void UnitCreatorPanel::Show() {
    const std::string* parts[] = {&draft_.character, &draft_.weapon, &draft_.shield, &draft_.mount};
    for (size_t i = 0; i < partTexts.size() && i < kPartCount; ++i) {
        if (!partTexts[i]) continue;
        // The parts array has no entry for the tint, so this test also keeps the index inside it.
        std::string value = i == kTint ? CustomUnit::TintText(draft_.tint) : Shown(*parts[i]);
        partTexts[i]->text = std::string(kPartNames[i]) + ": " + value;
    }
    for (size_t i = 0; i < partIcons.size() && i < 4; ++i) {
        if (!partIcons[i]) continue;
        const WeaponData* r = Record(*parts[i]);
        // The icon's object is switched off when there is no record or no sprite, as for "none".
        // Only the character's icon takes the tint; the others get the default colour.
        partIcons[i]->gameObject().SetActive(r && r->weaponSprite);
        if (r) partIcons[i]->sprite = r->weaponSprite;
        partIcons[i]->color = i == 0 ? draft_.tint : engine::Color{};
    }
    if (tintSwatch) tintSwatch->color = draft_.tint;
    if (nameText) nameText->text = "Name: " + draft_.name + (open() ? "_" : "");
    if (priceText) priceText->text = "Price: " + std::to_string(draft_.Price()) + " coins";
    // Reread on each call, so a unit just saved or deleted shows at once. Cut to the number of
    // labels, rows_ keeps the positions that Pick receives.
    rows_ = Store().Names();
    if (rows_.size() > unitTexts.size()) rows_.resize(unitTexts.size());
    for (size_t i = 0; i < unitTexts.size(); ++i)
        if (unitTexts[i]) unitTexts[i]->text = i < rows_.size() ? (rows_[i] == draft_.name ? "> " : "") + rows_[i] : "-";
}
