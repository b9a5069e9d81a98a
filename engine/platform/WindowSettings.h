#pragma once
#include <cstddef>
#include <string>

namespace engine {

// The window's size and fullscreen state between runs (window.json in the data folder). A missing,
// damaged or absurd file gives the defaults; saving replaces the file whole or not at all.
struct WindowSettings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;

    static constexpr int kMinSize = 320, kMaxSize = 16384;
    static constexpr size_t kMaxFileBytes = 64 * 1024;  // a few numbers; anything larger is not ours

    static WindowSettings Load(const std::string& file);
    // False (after one warning) when it could not be written.
    bool Save(const std::string& file) const;
};

}  // namespace engine
