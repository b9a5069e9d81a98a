#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"

namespace fs = std::filesystem;

namespace fuzz {
namespace {
// Every entry of a real content folder linked into the scratch one, folders as folders so a fuzzed file
// can sit beside the real ones.
void Mirror(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& e : fs::directory_iterator(from)) {
        fs::path target = to / e.path().filename();
        if (e.is_directory())
            Mirror(e.path(), target);
        else
            fs::create_symlink(e.path(), target);
    }
}
}  // namespace

const std::string& ScratchContent() {
    static const std::string root = [] {
        fs::path dir = fs::temp_directory_path() / ("battle-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        Mirror(BATTLE_CONTENT_DIR, dir);
        static const fs::path removed = dir;  // outlives the exit handler, which runs first
        std::atexit([] {                      // the links and the fuzzed files go with the run
            std::error_code ignored;
            fs::remove_all(removed, ignored);
        });
        engine::Log::SetEcho(false);
        engine::Resources::SetContentRoot(dir.string());
        return dir.string();
    }();
    return root;
}

std::string WriteInput(const std::string& relative, const uint8_t* data, size_t size) {
    fs::path path = fs::path(ScratchContent()) / relative;
    fs::remove(path);  // a link to a real file must not be written through
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path.string();
}

}  // namespace fuzz
