#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "engine/core/Log.h"

// A fresh folder per test for a store's files (named after the store's kind and the test), removed
// afterwards, with the log kept quiet and empty so a test can count the warnings it caused.
class StoreFolderTest : public ::testing::Test {
protected:
    explicit StoreFolderTest(std::string kind) : kind_(std::move(kind)) {}
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        dir = std::filesystem::temp_directory_path() /
              (kind_ + "-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        engine::Log::SetEcho(true);
    }
    static void Write(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    std::filesystem::path dir;

private:
    std::string kind_;
};
