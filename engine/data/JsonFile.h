#pragma once
#include <nlohmann/json.hpp>
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// Every JSON file the game reads goes through here: a file larger than kMaxBytes (or endless, as /dev/zero)
// or nested deeper than kMaxDepth is refused before the parser sees it, so no input can exhaust memory
// or the stack.
class JsonFile {
public:
    static constexpr size_t kMaxBytes = 8u << 20;
    static constexpr int kMaxDepth = 128;

    // Reads at most `maxBytes` bytes; false with the reason when the file cannot be read or is larger.
    static bool ReadText(const std::string& file, std::string& out, std::string& err, size_t maxBytes = kMaxBytes);
    // Depth of the deepest array or object (strings are skipped); stops counting past `limit`.
    static int Depth(const std::string& text, int limit = kMaxDepth);
    // Parses text; false with the reason (not JSON, too deep) in `err`.
    static bool Parse(const std::string& text, nlohmann::json& out, std::string& err);
    // Files the game writes carry this key: a checksum over the rest of the document, so that any changed
    // byte of a key or value shows.
    static constexpr const char* kCheckKey = "#check";
    static uint32_t Checksum(const nlohmann::json& doc);
    enum class Check { Missing, Matches, Differs };
    // Takes the checksum key out of `doc` and says whether it matched the rest.
    static Check TakeChecksum(nlohmann::json& doc);
    // Both steps; the reason does not name the file.
    static bool Read(const std::string& file, nlohmann::json& out, std::string& err);
};

}  // namespace engine
