#include "engine/platform/JsonLinesFile.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

void JsonLinesFile::RotateIfFull(std::uintmax_t adding) {
    std::error_code ec;
    std::uintmax_t size = fs::file_size(path_, ec);
    if (ec || size + adding <= maxBytes_) return;
    fs::rename(path_, rotatedPath(), ec);
    if (ec) fs::remove(path_, ec);  // a file that cannot move aside must still not grow forever
}

bool JsonLinesFile::Append(const nlohmann::json& line) {
    // Invalid UTF-8 from anywhere becomes replacement characters rather than an exception.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    RotateIfFull(text.size());
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    out << text;
    out.flush();
    if (out) return true;
    if (!warned_) Log::Warning("cannot write " + path_ + "; its lines are dropped");
    warned_ = true;
    return false;
}

}  // namespace engine
