#pragma once
#include <string>
#include <vector>

#include "game/mods/ModPacks.h"

namespace engine {
class PhysicsWorld;
class SceneManager;
}  // namespace engine

// Finds the mod packs (the folders under mods/ in the data folder, and any named on the command line),
// checks each one laid over the content as --check-content checks the content, and lays those that pass
// over it. A pack that fails is skipped whole, with one line naming the pack, the file and the key.
class ModPackLoader {
public:
    struct Options {
        bool dataFolderPacks = true;       // false: --mods off
        std::vector<std::string> extra;    // --mod DIR, in the order given
        bool checked = false;              // the packs were checked by the process that started this one
    };
    static constexpr int kMaxPacks = 100;

    ModPackLoader(engine::SceneManager& scenes, engine::PhysicsWorld& physics) : scenes_(scenes), physics_(physics) {}
    // Fills ModPacks and lays the packs that pass over the content.
    void Load(const Options& options);
    // One pack's faults, one line each (--check-content --mod DIR); the pack is not kept. `described` gets
    // its items and levels when it passes.
    std::vector<std::string> Check(const std::string& dir, ModPacks::Pack* described = nullptr);

    // The pack folders under `folder`, in name order; an entry that cannot be a pack is listed as skipped.
    static std::vector<ModPacks::Pack> Find(const std::string& folder);
    // A pack named on the command line: its folder's own name.
    static ModPacks::Pack FromDir(const std::string& dir);

private:
    // Checks one pack over those accepted so far; true when it passed (its items and levels filled in).
    bool Accept(ModPacks::Pack& pack, std::vector<std::string>& accepted, bool check);
    static void Describe(ModPacks::Pack& pack);
    static void ReadTitle(ModPacks::Pack& pack);

    engine::SceneManager& scenes_;
    engine::PhysicsWorld& physics_;
};
