/*
 * Records what the player places on the battle field, saves that list under a slot name and puts a
 * saved list back. Hook subscribes to the battle and the spawner; their events keep placed_ and
 * atFight_ current, and Placements turns these into what a save writes. Shortcut keys and the
 * reflected button methods meet in SaveButton and LoadButton. While replays_ is set, Store points
 * at the replay folder, so the same rows and name_ pick a replay and loading watches it instead.
 */
#include "game/replay/ReplayViewer.h"
#include "game/replay/ReplayTrack.h"
#include "game/sandbox/LayoutPanel.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "game/actor/weapon/WeaponData.h"
#include "game/battle/BattleController.h"
#include "game/battle/BattleLayout.h"
#include "game/battle/SpawnItemController.h"
#include "game/sandbox/CustomUnits.h"
#include "game/sandbox/NameInput.h"
#include "game/sandbox/SandboxOnly.h"

REFLECT(LayoutPanel, engine::Component) {
    t.Field("panel", &LayoutPanel::panel)
        .Field("nameText", &LayoutPanel::nameText)
        .Field("statusText", &LayoutPanel::statusText)
        .Field("titleText", &LayoutPanel::titleText)
        .Field("slotTexts", &LayoutPanel::slotTexts)
        .Field("buttons", &LayoutPanel::buttons)
        .Field("folder", &LayoutPanel::folder);
    t.Method("Open", &LayoutPanel::Open)
        .Method("Close", &LayoutPanel::Close)
        .Method("Pick", &LayoutPanel::Pick)
        .Method("SaveButton", &LayoutPanel::SaveButton)
        .Method("LoadButton", &LayoutPanel::LoadButton)
        .Method("SaveClicked", &LayoutPanel::SaveClicked)
        .Method("LoadClicked", &LayoutPanel::LoadClicked)
        .Method("ReplaysClicked", &LayoutPanel::ReplaysClicked);
}

namespace {
void Toast(const std::string& text) { engine::Engine::Get().SendToFirst("ToastMessage", "Send", text); }
}  // namespace

bool LayoutPanel::Typing() { return NameInput::Active(); }

// Built anew on each call, so a change of replays_ or of a folder counts from the next call on.
LayoutStore LayoutPanel::Store() const {
    if (replays_) return LayoutStore(replayFolder.empty() ? ReplayTrack::Folder() : replayFolder);
    return LayoutStore(folder.empty() ? LayoutStore::DefaultFolder() : folder);
}

// The rows list the saved replays instead of the layouts (and back); Load then watches the one picked.
void LayoutPanel::ReplaysClicked() {
    replays_ = !replays_;
    // The first Refresh fills rows_ from the other folder, which the choice of name_ below depends
    // on; the second redraws the rows with the new name_ marked.
    Refresh();
    name_ = replays_ ? (rows_.empty() ? "" : rows_.front()) : Store().FreeName();
    suggested_ = true;
    Say(replays_ ? (rows_.empty() ? "No replays yet: save one from the end screen" : "Pick a replay, then Load to watch it")
                 : "Pick a slot or type a name");
    Refresh();
}

// Watches a saved replay; a newer, unknown or damaged one is refused with what is wrong with it.
std::string LayoutPanel::WatchReplay(const std::string& name) {
    ReplayViewer* viewer = ReplayViewer::Find();
    if (!viewer) return "Replays play on the sandbox's battle screen only";
    if (!LayoutStore::ValidName(name)) return "Pick a replay first";
    Replay replay;
    if (std::string err = Replay::Read(Store().FileOf(name), replay); !err.empty()) {
        engine::Log::Warning("replay " + err);
        return "Cannot play " + name + ": " + err.substr(err.find(": ") + 2);
    }
    Close();
    viewer->Open(replay, name);
    return "";
}

void LayoutPanel::Start() {
    if (!SandboxOnly(*this, buttons)) return Close();
    Refresh();
}

void LayoutPanel::Awake() { Hook(); }

void LayoutPanel::OnDestroy() {
    NameInput::End(this);
    // The handler captures this, so it must not outlive the panel.
    if (spawner_) spawner_->OnItemPlaced.Unsubscribe(placedToken_);
}

// Called from Awake, Update and LoadSlot, since either object may not be there yet at Awake. A
// reference already set skips its search, so its handlers are added once and no placement is
// recorded twice.
void LayoutPanel::Hook() {
    if (!battle_ && (battle_ = engine::Engine::Get().FindObjectOfType<BattleController>())) {
        // Freezes the list at Fight: fighters that are gone later lose their made reference and
        // would drop out of Placements.
        battle_->OnStartFight.AddListener(this, [this] { atFight_ = Placements(); });
        battle_->OnResetLevel.AddListener(this, [this] {
            placed_.clear();
            atFight_.reset();
        });
    }
    if (!spawner_ && (spawner_ = engine::Engine::Get().FindObjectOfType<SpawnItemController>())) {
        placedToken_ = spawner_->OnItemPlaced.Subscribe(
            this, [this](const WeaponData* item, engine::Vec3 at, Team, engine::GameObject* made) {
                placed_.push_back({made, {item->assetName(), at.x, at.y}, BattleLayout::IsPickUp(*item)});
            });
    }
}

std::vector<LayoutStore::Placement> LayoutPanel::Placements() const {
    if (atFight_) return *atFight_;
    std::vector<LayoutStore::Placement> out;
    // A fighter or machine gone before the battle was taken off the field by the player.
    for (const Placed& p : placed_)
        if (p.made || p.pickUp) out.push_back(p.where);
    return out;
}

void LayoutPanel::Update() {
    Hook();
    if (ReplayTrack::Playing()) return;  // the replay viewer has the keys
    // Ahead of the open check, so the shortcuts also open a closed panel.
    Keys();
    if (!open()) return;
    NameInput::Resume(this);
    Type();
}

void LayoutPanel::Keys() {
    using engine::Input;
    if (!Input::GetKey(SDLK_LCTRL) && !Input::GetKey(SDLK_RCTRL)) return;
    if (Input::GetKeyDown(SDLK_s)) SaveButton();
    if (Input::GetKeyDown(SDLK_o)) LoadButton();
}

void LayoutPanel::Type() {
    if (NameInput::Type(this, name_, suggested_, LayoutStore::kMaxName)) Refresh();
}

void LayoutPanel::Open() {
    if (!panel) return;
    panel->SetActive(true);
    NameInput::Begin(this);
    if (name_.empty()) name_ = Store().FreeName();
    suggested_ = true;
    Say("Pick a slot or type a name");
    Refresh();
}

void LayoutPanel::Close() {
    if (panel) panel->SetActive(false);
    NameInput::End(this);
}

// Rows past the saved names show "-" and have no entry in rows_: with 3 names, picking row 4 does
// nothing.
void LayoutPanel::Pick(int row) {
    if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return;
    name_ = rows_[static_cast<size_t>(row)];
    suggested_ = true;
    Refresh();
}

void LayoutPanel::SaveButton() {
    if (open()) SaveClicked();
    else Open();
}

void LayoutPanel::LoadButton() {
    if (open()) return LoadClicked();
    // Open refreshes rows_, so the search below sees the current names. rows_ stops at the number
    // of labels: a saved slot beyond the last one counts as absent.
    Open();
    // Opened to load, the panel offers a slot that exists rather than a free name.
    if (!rows_.empty() && std::find(rows_.begin(), rows_.end(), name_) == rows_.end()) {
        name_ = rows_.front();
        Refresh();
    }
}

// Takes one copy of the placements, so the count in the message is the count written. A failure
// leaves the panel open with the reason; success closes it.
void LayoutPanel::SaveClicked() {
    if (replays_) return Say("Replays are saved from the end screen");
    std::vector<LayoutStore::Placement> place = Placements();
    if (place.empty()) return Say("Nothing is placed yet");
    if (!LayoutStore::ValidName(name_)) return Say("Name a slot with letters, digits, - and _");
    if (std::string err = Store().Save(name_, place); !err.empty()) {
        engine::Log::Warning("layout " + name_ + " not saved: " + err);
        return Say("Could not save " + name_ + ": " + err);
    }
    Close();
    Say("Saved " + name_ + " (" + std::to_string(place.size()) + " items)");
    Toast(status_);
}

void LayoutPanel::LoadClicked() {
    if (replays_) {
        if (std::string err = WatchReplay(name_); !err.empty()) Say(err);
        return;
    }
    if (std::string err = LoadSlot(name_); !err.empty()) return Say(err);
    Close();
    Toast(status_);
}

// Clears the field and places the slot's items as taps there would, one after another.
std::string LayoutPanel::LoadSlot(const std::string& name) {
    Hook();
    LayoutStore::Loaded got;
    name_ = name;
    // The slot is read and both battle objects are checked before ButtonReset, so a failure leaves
    // the field as it was.
    std::string err = Store().Load(name, got);
    if (err.empty() && (!battle_ || !spawner_)) err = "layouts load on the battle screen only";
    Refresh();
    if (!err.empty()) return err;
    // The reset must come first: its listener empties placed_, and the loop fills it again.
    battle_->ButtonReset();
    size_t made = 0;
    for (const LayoutStore::Placement& p : got.place) {
        const WeaponData* item = CustomUnits::Item(p.item);
        if (!item) {
            engine::Log::Warning("layout " + name + ": " + CustomUnits::Problem(p.item) + "; not placed");
            continue;
        }
        // A point below the ground line is lifted onto it: y = -0.5 becomes 0.
        engine::Vec3 at{p.x, std::max(p.y, 0.0f), 0};
        if (engine::GameObject* go = spawner_->Place(*item, at)) {
            // Raising the event here gets the item into placed_, so a loaded layout can be saved
            // again. The side follows x: -6 and 0 give BlueTeam, 6 gives RedTeam.
            spawner_->OnItemPlaced.Invoke(item, at, at.x > 0 ? Team::RedTeam : Team::BlueTeam, go);
            ++made;
        }
    }
    // Unknown items and refused places both count as not fitting: with 5 entries and 3 made the
    // text ends "(3 items, 2 did not fit)".
    std::string text = got.fromBackup ? name + " was damaged; loaded its backup" : "Loaded " + name;
    text += " (" + std::to_string(made) + " items";
    if (made < got.place.size()) text += ", " + std::to_string(got.place.size() - made) + " did not fit";
    Say(text + ")");
    engine::Log::Info(status_);
    return "";
}

void LayoutPanel::Say(const std::string& text) {
    status_ = text;
    if (statusText) statusText->text = text;
}

// Rereads the folder each time. Cutting rows_ to the number of labels keeps a row's index equal to
// its label's, which Pick relies on.
void LayoutPanel::Refresh() {
    rows_ = Store().Names();
    if (rows_.size() > slotTexts.size()) rows_.resize(slotTexts.size());
    for (size_t i = 0; i < slotTexts.size(); ++i)
        if (slotTexts[i]) slotTexts[i]->text = i < rows_.size() ? (rows_[i] == name_ ? "> " : "") + rows_[i] : "-";
    if (nameText) nameText->text = "Name: " + name_ + (open() ? "_" : "");
    if (titleText) titleText->text = replays_ ? "REPLAYS" : "LAYOUTS";
}
