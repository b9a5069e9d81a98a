/*
 * Redirects the global content root to a temporary folder while the object lives, then restores
 * the built-in one and deletes the folder. Create it inside a running test, because the folder is
 * named after that test.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>

#include "engine/data/Resources.h"

// A scratch content folder for one test: write files into it, and the engine loads from it.
class TempContent {
public:
    TempContent() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps parallel runs of the same test apart.
        root_ = std::filesystem::temp_directory_path() /
                ("battle-content-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                 std::to_string(::getpid()));
        // Clears leftovers from an earlier run that had the same name.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        engine::Resources::SetContentRoot(root_.string());
    }
    ~TempContent() {
        engine::Resources::SetContentRoot(BATTLE_CONTENT_DIR);
        std::filesystem::remove_all(root_);
    }
    void Write(const std::string& relative, const std::string& text) const {
        auto path = root_ / relative;
        // Makes parent folders first, so a path such as "a/b.json" works.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    std::string Path(const std::string& relative) const { return (root_ / relative).string(); }

private:
    std::filesystem::path root_;
};
