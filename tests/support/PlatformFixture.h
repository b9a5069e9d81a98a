/*
 * Runs the platform services on top of the headless game, with short waits and files kept in a
 * scratch folder. A test calls StartPlatform itself, before it uses ads(), and then steps frames
 * until the result it waits for appears.
 */
#pragma once
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/Time.h"
#include "engine/platform/LocalAdvertising.h"
#include "engine/platform/LocalConsent.h"
#include "engine/platform/Network.h"
#include "engine/platform/Platform.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TempDataFolder.h"

// The game's scenes with the outside services running locally: quick ads (0.1 s loads, 1 s countdowns),
// an empty data folder, and the configuration of content/config.json otherwise.
class PlatformFixture : public GameFixture {
protected:
    void StartPlatform(const std::string& adsMode = "fill", bool offline = false,
                       const std::function<void(engine::PlatformConfig&)>& edit = {}) {
        engine::PlatformConfig c = engine::PlatformConfig::Load(engine::Resources::ContentRoot() + "/config.json");
        c.ads.latency = 0.1f;
        c.ads.initSeconds = 0.1f;
        c.ads.interstitialSeconds = 1;
        c.ads.rewardedSeconds = 1;
        c.ads.consentRequired = false;
        c.remoteLatency = 0.1f;
        // Runs after the short times are set, so a test can override any of them.
        if (edit) edit(c);
        engine::Platform::Options o;
        o.adsMode = adsMode;
        o.offline = offline;
        o.dataFolder = data.dir().string();
        platform = std::make_unique<engine::Platform>(engine(), std::move(c), o);
    }
    ~PlatformFixture() override {
        // The platform goes first, while the engine it was given still exists. The time scale is
        // global and would otherwise carry over into the next test.
        platform.reset();
        engine::Time::timeScale = 1;
    }
    engine::LocalAdvertising* ads() { return platform->localAds(); }
    // Frames until `done` holds, at most `limit`.
    template <class F>
    bool FramesUntil(F done, int limit = 60 * 30) {
        // The default limit is 1800 frames, or 30 seconds of game time at 60 frames a second.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        // Checks once more, because the last frame may have met the condition.
        return done();
    }
    std::string ReadFile(const std::string& path) {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    TempDataFolder data;
    std::unique_ptr<engine::Platform> platform;
};
