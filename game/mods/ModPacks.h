#pragma once
#include <string>
#include <vector>

// The mod packs found at start and what became of each: the item bar, the dungeon and the mods screen read
// this. Filled once by the program's start-up, before the first scene.
class ModPacks {
public:
    enum class State {
        Loaded,       // checked and laid over the content
        SwitchedOff,  // the player switched it off on the mods screen
        Skipped,      // failed its check; `problem` holds the first fault
        NotLoaded,    // the run started with --mods off
    };
    struct Pack {
        std::string name;  // the folder's name, also its switch's key in the settings store
        std::string root;
        State state = State::Loaded;
        std::string problem;
        std::string title;  // from pack.json; the name when it has none
        std::string description;
        std::vector<std::string> items;   // its item records, by asset name (listed, not read, for a pack not loaded)
        std::vector<std::string> levels;  // its dungeon levels (templates under levels/), in name order
    };

    // <data folder>/mods, where the player installs packs.
    static std::string Folder();
    static const std::vector<Pack>& All();
    static void Set(std::vector<Pack> packs);
    // The items and levels of the loaded packs, pack by pack in name order.
    static std::vector<std::string> LoadedItems();
    static std::vector<std::string> LoadedLevels();

    // For an item that has no record: " (the mod pack \"P\" has it, but ...)" when a pack that is not loaded
    // holds it, else empty. Added to the message that names the unknown item.
    static std::string MissingNote(const std::string& item);

    // The player's switch, kept in the settings store; a pack never switched is on.
    static bool SwitchedOn(const std::string& name);
    static void SetSwitchedOn(const std::string& name, bool on);
    static std::string SwitchKey(const std::string& name) { return "mod." + name; }
    // "2 items, 1 level": what a pack brings, as the log, the check and the mods screen say it.
    static std::string Contents(const Pack& pack);
};
