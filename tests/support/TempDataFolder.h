/*
 * Points the global settings store at prefs.json in a temporary folder named after the running
 * test and the process, so it must be created while a test runs. Destruction deletes the folder
 * with everything in it.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/data/PlayerPrefs.h"

// A scratch data folder for one test: the settings store (and whatever lives beside it) starts empty there.
class TempDataFolder {
public:
    TempDataFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("battle-data-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::PlayerPrefs::SetPath((dir_ / "prefs.json").string());
    }
    ~TempDataFolder() {
        // The store's path changes before the folder goes, so it no longer points into a deleted
        // place.
        engine::PlayerPrefs::SetPath("");
        std::filesystem::remove_all(dir_);
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};
