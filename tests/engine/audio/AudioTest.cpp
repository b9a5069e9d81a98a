/*
 * Exercises sound from recipe to output: JSON recipes load as clips, clips render to 16-bit
 * samples, and plays are observed through the system's play record and its measured output peak.
 * The sounding tests use the dummy driver, whose mixing thread runs in real time, so they poll or
 * sleep on the wall clock where they listen to the output. The silent tests open no device and
 * look only at the record and the samples. Both fixtures clear the shared clip cache before each
 * test, because a cached clip could carry over from an earlier audio system.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempContent.h"

using namespace engine;

namespace {
// Each name stands for a recipe file, sounds/<name>.json, and the rendering test holds all of them
// to the same loudness and fade limits.
const char* const kRecipes[] = {"hit",  "slash",  "stab",  "clang",     "footstep", "click", "drop", "pickup",
                                "shot", "arrow", "explosion", "laser", "land",     "coin",  "win",  "lose",
                                "bite", "roar",  "screech", "whimper"};

// Full scale is 32767, so a sample on either rail gives at least 1: 32767 gives exactly 1 and
// -32768 slightly more. A check for less than 1 therefore rejects both.
float Peak(const AudioClip& clip) {
    int peak = 0;
    for (int16_t s : clip.samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) / 32767.0f;
}

// Seconds until the last voice of a recipe file ends, read from the file itself.
float RecipeLength(const std::string& name) {
    json doc = ReadJsonFile(Resources::FilePath("sounds", name, ".json"));
    float end = 0;
    // Voices overlap, so the latest end counts, not the sum. A voice that starts at 0.2 and names
    // no duration gets 0.1 and ends at 0.3.
    for (auto& v : doc["voices"]) end = std::max(end, v.value("start", 0.0f) + v.value("duration", 0.1f));
    return end;
}

// Waits (on the wall clock: the mixing thread runs in real time) until the output peak passes `level`.
bool OutputReaches(float level, int maxMs) {
    // The comparison is strict, so a level of 0 means any sound at all. A peak left from earlier
    // sounds would pass at once; reset it first when only new sound should count.
    for (int ms = 0; ms < maxMs; ms += 10) {
        if (AudioSystem::Get().outputPeak() > level) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One last look, for a peak that arrived during the final sleep.
    return AudioSystem::Get().outputPeak() > level;
}
}  // namespace

class AudioTest : public EngineFixture {
protected:
    // Constructed afresh for each test and before SetUp runs, which lets tests expect exact play
    // counts.
    AudioSystem audio{true};
    AudioSource* source = nullptr;

    void SetUp() override {
        Resources::ClearCache();  // clips render at the rate of the system just opened
        source = Make("Speaker")->AddComponent<AudioSource>();
    }
    const AudioClip& Clip(const char* name) {
        const AudioClip* c = Resources::Load<AudioClip>(name);
        EXPECT_NE(c, nullptr) << name;
        return *c;
    }
    float MixerDb() {
        // An unlikely level, so a read that wrote nothing cannot pass for 0 dB.
        float dB = 1234;
        EXPECT_TRUE(audio.mixer().GetFloat(AudioSystem::kSoundParameter, dB));
        return dB;
    }
};

TEST_F(AudioTest, EveryRecipeRendersAudiblePcmOfItsLength) {
    ASSERT_TRUE(audio.deviceOpen()) << "the dummy driver opens everywhere";
    EXPECT_EQ(audio.driver(), "dummy");
    for (const char* name : kRecipes) {
        SCOPED_TRACE(name);
        const AudioClip& clip = Clip(name);
        EXPECT_EQ(clip.sampleRate, audio.sampleRate());
        // Allows one and a half samples for rounding to whole ones, about 34 microseconds at 44100
        // Hz.
        EXPECT_NEAR(clip.length(), RecipeLength(name), 1.5f / static_cast<float>(clip.sampleRate));
        EXPECT_GT(Peak(clip), 0.2f) << "clearly audible";
        EXPECT_LT(Peak(clip), 1.0f) << "not driven into clipping";
        // 600 is under 2% of full scale, so the step down to silence at the end is small.
        EXPECT_LT(std::abs(clip.samples().back()), 600) << "ends faded out, without a click";
    }
    // Short interface sounds stay short; a blast rolls on.
    EXPECT_LT(Clip("click").length(), 0.05f);
    EXPECT_GT(Clip("explosion").length(), 1.0f);
}

TEST_F(AudioTest, RenderingIsRepeatableAndLeavesTheGameRandomAlone) {
    Random::InitState(7);
    int expected = Random::Range(0, 1000000);
    // Back to the same state: the draw after both renderings equals the first only if rendering
    // took nothing from this generator.
    Random::InitState(7);
    std::vector<int16_t> first = Clip("explosion").samples();
    // Without this the second load could return the clip already rendered, and nothing would be
    // compared.
    Resources::ClearCache();
    EXPECT_EQ(Clip("explosion").samples(), first);
    EXPECT_EQ(Random::Range(0, 1000000), expected) << "noise voices have generators of their own";
}

TEST_F(AudioTest, BrokenRecipesNameTheFileAndThePlace) {
    TempContent content;
    struct Case {
        const char* recipe;
        const char* fragment;
    };
    // 1e9 fits in a float and is caught by the 30 s limit, while 1e39 is beyond the largest float
    // (about 3.4e38) and has to be refused as a number.
    for (Case c : {Case{R"({"voices": []})", "non-empty \"voices\""},
                   Case{R"({"voices": [{"wave": "organ"}]})", "voices[0]: wave: expected one of sine"},
                   Case{R"({"voices": [{"duration": 0}]})", "voices[0]: start, attack and volume"},
                   Case{R"({"voices": [{"frequency": [1, 2, 3]}]})", "voices[0]: frequency: expected a number or"},
                   Case{R"({"voices": [{"pitch": 3}]})", "voices[0]: unknown setting \"pitch\""},
                   Case{R"({"voices": [{"duration": 1e9}]})", "voices[0]: start + duration must be at most 30"},
                   Case{R"({"voices": [{"duration": 1e39}]})", "voices[0]: duration: 1e+39 is out of range"},
                   Case{R"({"voices": [{"frequency": [1e39, 2]}]})", "voices[0]: frequency: 1e+39 is out of range"}}) {
        // Every case reuses one name, so the cache is cleared to make Load read the new file.
        content.Write("sounds/bad.json", c.recipe);
        Resources::ClearCache();
        try {
            Resources::Load<AudioClip>("bad");
            ADD_FAILURE() << "loaded " << c.recipe;
        } catch (const ContentError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("sounds/bad.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.fragment), std::string::npos) << what;
        }
    }
}

TEST_F(AudioTest, OneShotsReachTheRecordWithTheirVolumeAfterTheMixer) {
    source->volume = 0.5f;
    struct Case {
        float dB;
        bool mute;
        float scale, expected;
    };
    // Expected is source volume times scale, capped at 1, times the mixer gain: 0.5 * 0.8 = 0.4,
    // and 0.5 * 4 = 2 becomes 1. -6 dB is 10^(-6/20) = 0.501187; at -80 dB and below the gain is
    // 0.
    for (Case c : {Case{0, false, 0.8f, 0.4f}, Case{0, false, 4, 1}, Case{-6, false, 1, 0.5f * 0.501187f},
                   Case{0, true, 1, 0}, Case{-80, false, 1, 0}, Case{-120, false, 1, 0}}) {
        SCOPED_TRACE("dB " + std::to_string(c.dB) + (c.mute ? " muted" : ""));
        ASSERT_TRUE(audio.mixer().SetFloat("Sound", c.dB));
        source->mute = c.mute;
        // Moves the game clock on, so each play must be stamped with a new time.
        Frames(3);
        source->PlayOneShot(&Clip("hit"), c.scale);
        ASSERT_FALSE(audio.record().empty());
        EXPECT_EQ(audio.record().back().clip, "hit");
        EXPECT_NEAR(audio.record().back().volume, c.expected, 1e-4f);
        EXPECT_FLOAT_EQ(audio.record().back().time, Time::time);
    }
    // Muted and silenced plays count too.
    EXPECT_EQ(audio.playCount(), 6);
}

TEST_F(AudioTest, MixerAtSilenceMutesWhatIsPlayingAndWhatStartsLater) {
    source->clip = AssetRef<AudioClip>("explosion");
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(OutputReaches(0.05f, 2000)) << "at 0 dB the blast reaches the output";

    audio.mixer().SetFloat("Sound", AudioMixer::kSilentDb);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));  // let buffers mixed before the change drain
    // The peak still holds the blast heard before the change.
    audio.ResetOutputPeak();
    source->PlayOneShot(&Clip("shot"));
    EXPECT_FALSE(OutputReaches(0, 300)) << "nothing audible while the mixer is at -80 dB";
    EXPECT_TRUE(source->isPlaying()) << "silenced, not stopped";
    EXPECT_FLOAT_EQ(audio.record().back().volume, 0);

    audio.mixer().SetFloat("Sound", 0);
    EXPECT_TRUE(OutputReaches(0.01f, 2000)) << "the still-playing blast comes back";
}

// Twenty blasts at once sum far past full scale; the limiter holds the output under it. One clip alone still
// comes out at its own level: the headroom the voices are mixed with is made up again.
TEST_F(AudioTest, OverlappingSoundsAreLimitedNotClipped) {
    const AudioClip& blast = Clip("explosion");
    audio.ResetOutputPeak();
    source->PlayOneShot(&blast);
    EXPECT_TRUE(OutputReaches(Peak(blast) * 0.8f, 2000)) << "a single sound keeps its loudness";
    // Lets the single blast end, with 300 ms to spare, so that the next peak belongs to the twenty
    // alone.
    std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(RecipeLength("explosion") * 1000) + 300));
    audio.ResetOutputPeak();
    for (int i = 0; i < 20; ++i) source->PlayOneShot(&blast);
    EXPECT_TRUE(OutputReaches(0.5f, 2000));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // The limiter's ceiling of 0.9 with a little room for rounding.
    EXPECT_LE(audio.outputPeak(), 0.901f) << "the sum stays below full scale";
}

TEST_F(AudioTest, MixerExposesOnlyItsSoundParameter) {
    EXPECT_FLOAT_EQ(MixerDb(), 0) << "starts at full level";
    EXPECT_TRUE(audio.mixer().SetFloat("Sound", -80));
    EXPECT_FLOAT_EQ(MixerDb(), -80);
    // By the formula -80 dB would be 0.0001; the mixer treats it as true silence.
    EXPECT_FLOAT_EQ(audio.mixer().gain(), 0);
    float dB = 5;
    EXPECT_FALSE(audio.mixer().SetFloat("Music", -10));
    EXPECT_FALSE(audio.mixer().GetFloat("Music", dB));
    EXPECT_FALSE(audio.mixer().GetFloat("sound", dB)) << "names are exact";
    EXPECT_FLOAT_EQ(dB, 5) << "a failed read leaves the value alone";
    EXPECT_FLOAT_EQ(MixerDb(), -80) << "an unknown name changes nothing";
    audio.mixer().SetFloat("Sound", -20);
    // 10^(-20/20) = 0.1.
    EXPECT_NEAR(audio.mixer().gain(), 0.1f, 1e-6f);
}

TEST_F(AudioTest, PlayRestartsTheSourcesOwnVoiceAndStopEndsIt) {
    source->clip = AssetRef<AudioClip>("clang");
    source->Play();
    source->Play();
    source->PlayOneShot(&Clip("clang"));
    // Passing -1 counts the playing channels of the whole mixer, not just this source's.
    EXPECT_EQ(Mix_Playing(-1), 2) << "the second Play replaced the first; the one-shot plays on top";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Mix_Playing(-1), 1);
    // Counts plays started, including the one that was replaced.
    EXPECT_EQ(audio.playCount(), 3);
}

// A headless game: nothing opens, plays are still recorded, and a clip is synthesised only when its samples
// are asked for, to the very samples a sounding process renders.
class SilentAudioTest : public EngineFixture {
protected:
    // The second flag selects the silent mode, in which no device is opened.
    AudioSystem audio{true, true};
    void SetUp() override { Resources::ClearCache(); }
};

TEST_F(SilentAudioTest, RecordsPlaysAndRendersClipsOnlyWhenAsked) {
    EXPECT_FALSE(audio.deviceOpen());
    const AudioClip* clip = Resources::Load<AudioClip>("explosion");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), RecipeLength("explosion"), 1.5f / static_cast<float>(clip->sampleRate))
        << "known before any sample is made";
    EXPECT_EQ(audio.Play(*clip, 0.7f), -1) << "nothing sounds";
    ASSERT_EQ(audio.playCount(), 1);
    EXPECT_EQ(audio.record().back().clip, "explosion");
    EXPECT_EQ(audio.chunkCount(), 0u);

    CompileContext ctx("explosion");
    // Renders the recipe directly, bypassing the clip, as an independent reference for its
    // samples.
    SoundRecipe recipe = SoundRecipe::FromJson(ReadJsonFile(Resources::FilePath("sounds", "explosion", ".json")), ctx);
    const std::vector<int16_t>& samples = clip->samples();
    EXPECT_EQ(samples, recipe.Render(clip->sampleRate));
    // Exact equality: the length promised before rendering must round to whole samples just as
    // Render does.
    EXPECT_EQ(static_cast<float>(samples.size()) / static_cast<float>(clip->sampleRate), clip->length());
}
