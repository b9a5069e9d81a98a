/*
 * Keeps the window's size and fullscreen flag in a small JSON object. Loading checks both sizes
 * before it takes either, so a file with one bad number leaves both defaults in place. Saving
 * writes a temporary file beside the target and then renames it over the old one.
 */
#include "engine/platform/WindowSettings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

WindowSettings WindowSettings::Load(const std::string& file) {
    WindowSettings s;
    std::ifstream in(file);
    if (!in) return s;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, broken text parses to a discarded value, which is not an object and so
    // fails the test below.
    json doc = json::parse(text.str(), nullptr, false);
    auto size = [](const json& v) { return v.is_number_integer() && v.get<long long>() >= kMinSize && v.get<long long>() <= kMaxSize; };
    // The object test comes first because value() throws on anything else. A width of 319 or
    // 1280.0 is refused: one is too small, the other not an integer.
    if (!doc.is_object() || !size(doc.value("width", json())) || !size(doc.value("height", json()))) {
        Log::Warning(file + " is not a usable window size; using " + std::to_string(s.width) + " x " + std::to_string(s.height));
        return s;
    }
    s.width = doc["width"].get<int>();
    s.height = doc["height"].get<int>();
    // A file without the switch (or with something else in it) opens windowed.
    const json fullscreen = doc.value("fullscreen", json(false));
    s.fullscreen = fullscreen.is_boolean() && fullscreen.get<bool>();
    return s;
}

bool WindowSettings::Save(const std::string& file) const {
    std::error_code ec;
    fs::create_directories(fs::path(file).parent_path(), ec);
    const std::string tmp = file + ".tmp";
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(tmp, std::ios::trunc);
        out << json{{"width", width}, {"height", height}, {"fullscreen", fullscreen}}.dump(2) << "\n";
        if (!out.flush()) {
            Log::Warning("cannot save the window size to " + file);
            return false;
        }
    }
    fs::rename(tmp, file, ec);
    if (ec) {
        fs::remove(tmp, ec);
        Log::Warning("cannot save the window size to " + file);
        return false;
    }
    return true;
}

}  // namespace engine
