/*
 * Checks which requested sounds really play, by counting clip names in the audio system's record.
 * Hits, footsteps, clicks and pickups are held to a minimum interval that first runs from the
 * manager's creation, while drop and landing sounds play on every request. Simulated frames move
 * the clock those limits are measured by. Fighters share the scene's one manager for hits and
 * steps, so the limit spans all of them, but play landings on their own source.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "game/actor/HumanSoundController.h"
#include "game/frontend/SoundManager.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

class SoundManagerTest : public EngineFixture {
protected:
    AudioSystem audio{true};
    SoundManager* manager = nullptr;
    const AudioClip* hit = Resources::Load<AudioClip>("hit");
    const AudioClip* step = Resources::Load<AudioClip>("footstep");

    void SetUp() override { MakeManager(); }
    // Kept apart from SetUp because the limits test builds a new manager for each case. Clearing
    // the record last makes every count start from zero.
    void MakeManager() {
        GameObject* go = Make("Sound");
        go->AddComponent<AudioSource>();
        manager = go->AddComponent<SoundManager>();
        manager->keyButton = AssetRef<AudioClip>("click");
        manager->pickup = AssetRef<AudioClip>("pickup");
        manager->dropCharacter = AssetRef<AudioClip>("drop");
        audio.ClearRecord();
    }
    long Played(const std::string& clip) const {
        long n = 0;
        for (auto& r : audio.record()) n += r.clip == clip;
        return n;
    }
    // Whole frames of 0.05 s.
    void Wait(float seconds) { Frames(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }
};

TEST_F(SoundManagerTest, NothingLimitedPlaysBeforeItsFirstLimit) {
    struct Case {
        const char* clip;
        std::function<void(SoundManager&)> ask;
        float limit;
    };
    const AudioClip* h = hit;
    const AudioClip* s = step;
    for (const Case& c : {Case{"hit", [h](SoundManager& m) { m.PlayHit(h); }, 0.5f},
                          Case{"footstep", [s](SoundManager& m) { m.PlayWalk(s); }, 0.5f},
                          Case{"click", [](SoundManager& m) { m.KeyButtonClick(); }, 0.1f},
                          Case{"pickup", [](SoundManager& m) { m.PickUp(); }, 0.1f}}) {
        SCOPED_TRACE(c.clip);
        // Wait rounds to whole frames. For a limit of 0.5 this is 6 frames (0.3 s), and for 0.1 it
        // is 1 frame (0.05 s), so both requests come too early. The full wait below brings the
        // totals to 0.8 s and 0.15 s, past the limits.
        Wait(c.limit * 0.6f);
        c.ask(*manager);
        EXPECT_EQ(Played(c.clip), 0);
        Wait(c.limit);
        c.ask(*manager);
        c.ask(*manager);
        EXPECT_EQ(Played(c.clip), 1) << "one play, and the second request in the same frame is dropped";
        // The frame lets the old manager go before its successor is made; a manager created beside
        // a living one would remove itself.
        Destroy(&manager->gameObject());
        Frames(1);
        MakeManager();
    }
}

TEST_F(SoundManagerTest, ARequestAtExactlyTheLimitIsDropped) {
    // 0.25 and 0.5 are exact in binary, so the two steps add up without rounding error. Ten steps
    // of 0.05 could land on either side of the limit.
    Frames(1, 0.25f);
    Frames(1, 0.25f);  // exactly 0.5 s
    manager->PlayHit(hit);
    EXPECT_EQ(Played("hit"), 0);
    Frames(1, 0.001f);
    manager->PlayHit(hit);
    EXPECT_EQ(Played("hit"), 1);
}

TEST_F(SoundManagerTest, TwoFightersHittingInOneFrameMakeOneSound) {
    Wait(0.6f);
    HumanSoundController* fighters[2];
    for (auto*& f : fighters) {
        f = Make("fighter")->AddComponent<HumanSoundController>();
        f->hit = AssetRef<AudioClip>("hit");
        f->walk = AssetRef<AudioClip>("footstep");
    }
    for (auto* f : fighters) f->PlayHit();
    // Footsteps have a limit of their own, so the hit just played does not hold them back.
    for (auto* f : fighters) f->PlayWalk();
    EXPECT_EQ(Played("hit"), 1);
    EXPECT_EQ(Played("footstep"), 1);
    // 0.3 s is short of the 0.5 s limit, so even the fighter whose own request was dropped before
    // has to wait.
    Wait(0.3f);
    fighters[1]->PlayHit();
    EXPECT_EQ(Played("hit"), 1) << "the limit is shared by the whole scene";
}

TEST_F(SoundManagerTest, UnlimitedSoundsAndTheOneManagerPerScene) {
    manager->DropCharacter();
    manager->DropCharacter();
    EXPECT_EQ(Played("drop"), 2);
    EXPECT_EQ(SoundManager::manager.get(), manager);
    // The Ref turns false once its component is destroyed, so it can be tested after the frame,
    // when a plain pointer would dangle.
    Ref<SoundManager> second(Make("Second")->AddComponent<SoundManager>());
    Frames(1);
    EXPECT_FALSE(second) << "a second manager removes itself";
    EXPECT_EQ(SoundManager::manager.get(), manager);
}

TEST_F(SoundManagerTest, FighterLandingPlaysOnItsOwnSource) {
    GameObject* go = Make("fighter");
    go->AddComponent<AudioSource>();
    auto* sound = go->AddComponent<HumanSoundController>();
    sound->drop = AssetRef<AudioClip>("land");
    sound->PlayDrop();
    sound->PlayDrop();
    EXPECT_EQ(Played("land"), 2) << "landings are not rate-limited";
}
