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
    // Changes the value at once but writes the file later: at the next change written straight away, at
    // Flush() (every scene change calls it) or when the process ends. For a change made where a wait on the
    // disk would show, such as the first frames of a battle; a crash before then loses only this change.
    static void SetIntDeferred(const std::string& key, int value);
    // Writes a change kept back by SetIntDeferred, if there is one.
    static void Flush();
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
