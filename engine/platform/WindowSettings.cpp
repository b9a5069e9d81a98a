/*
 * Keeps the window's size and fullscreen state in a small JSON document. Load checks both
 * dimensions before it takes either, so a rejected file leaves the defaults whole instead of
 * mixing them with stored values.
 */
#include "engine/platform/WindowSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/AtomicFile.h"
#include "engine/data/DataFile.h"

namespace engine {
using nlohmann::json;

WindowSettings WindowSettings::Load(const std::string& file) {
    WindowSettings s;
    std::string text, err;
    if (!DataFile::Read(file, text, kMaxFileBytes, err)) {
        // A failed read that leaves no message returns the defaults silently; only one with a
        // reason is logged.
        if (!err.empty()) Log::Warning(err + "; using " + std::to_string(s.width) + " x " + std::to_string(s.height));
        return s;
    }
    // With exceptions off, malformed text becomes a discarded value that is_object() refuses. That
    // test has to come first, because value() throws on anything but an object.
    json doc = json::parse(text, nullptr, false);
    // The range is checked as long long before the narrowing to int, so 4294967616 is refused
    // rather than wrapping to 320. Both limits are themselves accepted, and a fraction such as
    // 1280.5 is not.
    auto size = [](const json& v) { return v.is_number_integer() && v.get<long long>() >= kMinSize && v.get<long long>() <= kMaxSize; };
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
    const std::string doc = json{{"width", width}, {"height", height}, {"fullscreen", fullscreen}}.dump(2) + "\n";
    if (std::string problem = AtomicFile::Write(file, doc, false); !problem.empty()) {
        Log::Warning("cannot save the window size to " + file + " (" + problem + ")");
        return false;
    }
    return true;
}

}  // namespace engine
