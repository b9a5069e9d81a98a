#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/sandbox/CustomUnit.h"
#include "game/sandbox/UnitStore.h"

// The unit creator on the sandbox's battle screen, opened by its button beside the layouts buttons or Ctrl+U:
// the player steps through the catalogue's characters, weapons, shields and rides and a row of tints, types a
// name and saves the unit to the units folder; the rows list the saved units, a row opens one to edit or delete.
// Saved units show on the item bar's Custom tab.
class UnitCreatorPanel : public engine::Component {
    REFLECT_TYPE(UnitCreatorPanel)
    enum PartIndex { kCharacter = 0, kWeapon = 1, kShield = 2, kMount = 3, kTint = 4, kPartCount = 5 };

    engine::Ref<engine::GameObject> panel;
    std::vector<engine::Ref<engine::GameObject>> buttons;  // hidden outside the sandbox
    std::vector<engine::Ref<engine::Text>> partTexts;       // character, weapon, shield, ride, tint
    std::vector<engine::Ref<engine::Image>> partIcons;      // character (tinted), weapon, shield, ride
    engine::Ref<engine::Image> tintSwatch;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> statusText;
    std::vector<engine::Ref<engine::Text>> unitTexts;  // the saved units' rows, top to bottom
    std::vector<engine::Color> tints;
    // Another folder than the units folder in use (tests).
    std::string folder;

    void Open();
    void Close();
    void Toggle();
    void Next(int part);
    void Previous(int part);
    void Pick(int row);  // opens a saved unit to edit
    void NewClicked();
    void SaveClicked();
    void DeleteClicked();

    bool open() const { return panel && panel->activeSelf(); }
    const CustomUnit& unit() const { return draft_; }
    const std::string& status() const { return status_; }
    void SetName(const std::string& name) {
        draft_.name = name;
        offered_ = false;
    }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ReadCatalogue();
    void Step(int part, int by);
    void Show();
    void Say(const std::string& text);
    void RefreshItemBar() const;
    std::string FreeName() const;
    UnitStore Store() const;
    std::string& Field(int part);

    std::array<std::vector<std::string>, 4> options_;  // item names per part; "" is none
    std::array<size_t, kPartCount> chosen_{};
    std::vector<std::string> rows_;
    CustomUnit draft_;
    std::string status_;
    bool offered_ = false;  // the name was offered by the panel, not typed
};
