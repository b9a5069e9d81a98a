#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Text.h"
#include "game/sandbox/LayoutStore.h"

class BattleController;
class SpawnItemController;

// Saved layouts on the battle screen: Ctrl+S and the save button, Ctrl+O and the load button open the small
// panel of slots (pressed again, they save or load). A row picks a slot; typing while the panel is open names
// one (letters, digits, - and _). What is saved is what the player placed since the field was last cleared,
// as it stood at Fight once the battle has started; loading clears the field and places the slot's items again.
class LayoutPanel : public engine::Component {
    REFLECT_TYPE(LayoutPanel)
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> statusText;
    engine::Ref<engine::Text> titleText;
    std::vector<engine::Ref<engine::Text>> slotTexts;  // the rows' labels, top to bottom
    std::vector<engine::Ref<engine::GameObject>> buttons;  // the save and load buttons, hidden outside the sandbox
    // Another folder than the one beside the settings store (tests).
    std::string folder;
    std::string replayFolder;

    void Open();
    void Close();
    void Pick(int row);
    void SaveButton();  // opens the panel, or saves when it is open
    void LoadButton();  // opens the panel, or loads when it is open
    void SaveClicked();
    void LoadClicked();
    // Switches the rows between the saved layouts and the saved replays.
    void ReplaysClicked();
    bool listsReplays() const { return replays_; }
    // Opens the replay viewer on a saved replay; what went wrong, or empty.
    std::string WatchReplay(const std::string& name);
    // Loads a slot onto the cleared field; what went wrong, or empty (a damaged slot's backup is no error).
    std::string LoadSlot(const std::string& name);

    const std::string& name() const { return name_; }
    void SetName(const std::string& name) {
        name_ = name;
        suggested_ = false;
    }
    const std::string& status() const { return status_; }
    bool open() const { return panel && panel->activeSelf(); }
    // The placements a save would write now.
    std::vector<LayoutStore::Placement> Placements() const;
    // True while a panel takes typed keys, so other key commands stay quiet.
    static bool Typing();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Placed {
        engine::Ref<engine::GameObject> made;
        LayoutStore::Placement where;
        bool pickUp = false;  // taken or timed out, a pick-up was still part of the layout
    };
    void Hook();
    void Keys();
    void Type();
    void Refresh();
    void Say(const std::string& text);
    LayoutStore Store() const;

    std::vector<Placed> placed_;
    std::optional<std::vector<LayoutStore::Placement>> atFight_;
    std::vector<std::string> rows_;
    std::string name_, status_;
    engine::Ref<BattleController> battle_;
    engine::Ref<SpawnItemController> spawner_;
    engine::EventToken placedToken_ = 0;
    bool loading_ = false;
    bool replays_ = false;  // the rows list the saved replays
    bool suggested_ = false;  // name_ was offered by the panel, not typed
};
