#pragma once
#include <string>
#include <vector>

namespace engine {

// Small integers that must outlive the process: progress, unlocks, settings.
// Every change goes straight to a JSON file, replaced atomically, so a crash can
// cost at most the change being written. Trouble with the file is logged as a
// warning and never thrown: losing the disk must not take the game down with it.
class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Every key held, sorted.
    static std::vector<std::string> Keys();

    // Switches to another file and loads it; an empty name goes back to the default.
    static void SetPath(const std::string& file);
    static std::string Path();
    // $XDG_DATA_HOME/<game>/prefs.json, else $HOME/.local/share/<game>/prefs.json.
    static std::string DefaultPath(const std::string& game);
};

}  // namespace engine
