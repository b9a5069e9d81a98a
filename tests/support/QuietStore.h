#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"

// A settings store of the test's own for a run, removed afterwards, and a quiet log.
struct QuietStore {
    explicit QuietStore(const std::string& name)
        : store(testing::TempDir() + name + "-prefs-" + std::to_string(::getpid()) + ".json") {
        engine::Log::SetEcho(false);
        std::remove(store.c_str());
        engine::PlayerPrefs::SetPath(store);
    }
    ~QuietStore() {
        engine::PlayerPrefs::SetPath("");
        std::remove(store.c_str());
        engine::Log::SetEcho(true);
    }
    const std::string store;
};
