// The settings store's file as the disk may hand it back: any bytes load (or fall back) without a fault,
// and what loaded survives a save and a second load unchanged.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {
// Every input costs two flushed writes: on a memory filesystem, where one is there, they cost little.
fs::path ScratchFolder() {
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path dir = base / ("battle-fuzz-prefs-" + std::to_string(::getpid()));
    static fs::path removed = dir;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(removed, ignored);
    });
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path dir = ScratchFolder();
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = (dir / "prefs.json").string();
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    PlayerPrefs::SetPath(file);
    std::map<std::string, int> loaded;
    for (const std::string& key : PlayerPrefs::Keys()) loaded[key] = PlayerPrefs::GetInt(key);
    // Load, save, load: the same values, plus the one written to force the save.
    const bool had = loaded.count("__fuzz") != 0;
    PlayerPrefs::SetInt("__fuzz", had ? loaded["__fuzz"] + 1 : 1);
    loaded["__fuzz"] = PlayerPrefs::GetInt("__fuzz");
    PlayerPrefs::SetPath(file);
    std::map<std::string, int> again;
    for (const std::string& key : PlayerPrefs::Keys()) again[key] = PlayerPrefs::GetInt(key);
    if (again != loaded) std::abort();
    return 0;
}
