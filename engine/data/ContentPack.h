#pragma once
#include <string>
#include <vector>

namespace engine {

// A folder with the layout of the content folder (a mod pack): what it may hold before anything in it is
// read. Only the asset folders, only plain files and folders (a link could lead anywhere), known file
// endings, files of bounded size, a bounded count and depth.
class ContentPack {
public:
    static constexpr size_t kMaxFileBytes = 8u << 20;
    static constexpr int kMaxFiles = 20000;
    static constexpr int kMaxDepth = 16;
    // The folders a pack may hold; scenes, the build list and the settings files stay the game's own.
    static const std::vector<std::string>& Folders();
    // The optional description file at the top of a pack.
    static constexpr const char* kInfoFile = "pack.json";

    // What pack.json says of the pack, for the mods screen.
    struct Info {
        std::string title;
        std::string description;
    };
    static constexpr size_t kMaxTitle = 40;
    static constexpr size_t kMaxDescription = 160;
    // Reads pack.json; a damaged one throws ContentError naming the file and the key.
    static Info ReadInfo(const std::string& file);

    // A pack's folder name: letters, digits, '-', '_' and '.', not starting with '.', at most 64 long.
    static bool SafeName(const std::string& name);
    // One line per fault, "file: what is wrong"; empty when the layout is sound.
    static std::vector<std::string> CheckLayout(const std::string& root);
};

}  // namespace engine
