#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/render/ParticleSimulation.h"
#include "tests/engine/render/RenderFixture.h"

namespace {
using engine::ParticleSystem;

class ParticleSystemTest : public RenderFixture {
protected:
    ParticleSystemTest() : simulation_(engine()) {}

    ParticleSystem* MakeSystem(bool playOnAwake = false) {
        engine::GameObject* go = Make("Particles");
        go->SetActive(false);  // settings first, as a template sets them before the object wakes
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = playOnAwake;
        ps->lifetimeMin = ps->lifetimeMax = 0.5f;
        ps->speedMin = ps->speedMax = 0;
        go->SetActive(true);
        return ps;
    }

    // Being a member of the derived class, it is destroyed before ~RenderFixture resets the
    // renderer and the engine it was built on.
    engine::ParticleSimulation simulation_;
};

TEST_F(ParticleSystemTest, PlayBurstsThenStopLetsLiveParticlesPlayOut) {
    ParticleSystem* ps = MakeSystem();
    ps->burstCount = 12;
    ps->looping = true;
    ps->rateOverTime = 0;
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_TRUE(ps->isPlaying());
    Frames(6);  // 0.1 s
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "live particles still play out";
    EXPECT_EQ(ps->particleCount(), 12);
    // Together with the 6 frames before Stop this makes 0.6 s, past the fixed 0.5 s lifetime.
    Frames(30);  // past their 0.5 s
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, RateEmitsOverItsDurationUnlessLooping) {
    ParticleSystem* ps = MakeSystem();
    ps->rateOverTime = 60;
    // With a 10 s life nothing dies during the test, so the live count equals the number emitted:
    // 60 per second for 0.5 s gives 30.
    ps->lifetimeMin = ps->lifetimeMax = 10;
    ps->duration = 0.5f;
    ps->Play();
    Frames(60);
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    EXPECT_FALSE(ps->isEmitting());

    // Without this the 30 long-lived particles of the first run would be added to the 60 expected
    // from one looping second.
    ps->Clear();
    ps->looping = true;
    ps->Play();
    Frames(60);
    EXPECT_NEAR(ps->particleCount(), 60, 1);
    EXPECT_TRUE(ps->isEmitting());
}

TEST_F(ParticleSystemTest, EmitHonoursTheCap) {
    ParticleSystem* ps = MakeSystem();
    ps->maxParticles = 5;
    ps->Emit(8);
    EXPECT_EQ(ps->particleCount(), 5);
}

// Systems with nothing to do are passed over each frame: one woken from outside the pass (a burst of a
// hit) is advanced again from the next frame.
TEST_F(ParticleSystemTest, SystemWokenByAnEmitIsAdvancedAgain) {
    ParticleSystem* ps = MakeSystem();
    Frames(5);
    ASSERT_FALSE(ps->isPlaying());
    ps->Emit(3);
    Frames(20);  // 0.33 s of their 0.5 s
    EXPECT_EQ(ps->particleCount(), 3);
    // 32 frames in total are 0.53 s, just past the lifetime.
    Frames(12);
    EXPECT_EQ(ps->particleCount(), 0) << "aged and gone";
    ps->rateOverTime = 60;
    ps->duration = 0.25f;
    ps->Play();
    Frames(30);
    EXPECT_FALSE(ps->isEmitting()) << "its emission ran out";
    EXPECT_NEAR(ps->particleCount(), 15, 1);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsByItself) {
    engine::GameObject* go = Make("Auto");
    auto* ps = go->AddComponent<ParticleSystem>();  // the default is to play on waking
    EXPECT_TRUE(ps->isEmitting());
}

// Gravity and colour over life, seen in the picture: one big still particle, red turning blue.
TEST_F(ParticleSystemTest, ColourChangesOverLifeAndGravityPullsDown) {
    ParticleSystem* ps = MakeSystem();
    ps->startSize = ps->endSize = 0.6f;
    ps->startColor = {1, 0, 0, 1};
    ps->endColor = {0, 1, 0, 1};
    ps->lifetimeMin = ps->lifetimeMax = 1;
    ps->Emit(1);
    uint32_t early = PixelAfterFrame(640, 360);
    EXPECT_GT((early >> 16) & 0xff, 0xf0u) << std::hex << early;
    EXPECT_LT((early >> 8) & 0xff, 0x10u) << std::hex << early;
    // With the frame already drawn the particle is 53 frames old, 0.88 of its 1 s life. A linear
    // blend towards the green end colour gives about 0xe1 green and 0x1e red, inside both limits.
    Frames(52);
    uint32_t late = Pixel(640, 360);
    EXPECT_GT(late & 0x00ff00, 0x00c000u) << std::hex << late;
    EXPECT_LT((late >> 16) & 0xff, 0x40u) << std::hex << late;

    ps->Clear();
    ps->lifetimeMin = ps->lifetimeMax = 5;
    ps->gravity = {0, -2};
    ps->Emit(1);
    Frames(60);  // 1 s of fall: s = g t^2 / 2 = 1 unit, 100 px below
    EXPECT_EQ(Pixel(640, 360), kBackground);
    EXPECT_NE(Pixel(640, 460), kBackground);
}

TEST_F(ParticleSystemTest, SameSeedSamePicture) {
    auto shoot = [this] {
        engine::Random::InitState(7);
        ParticleSystem* ps = MakeSystem();
        ps->speedMin = 1, ps->speedMax = 3, ps->spread = 360;
        ps->startColor = ps->endColor = {1, 1, 1, 1};
        ps->lifetimeMin = ps->lifetimeMax = 5;
        ps->Emit(40);
        Frames(20);
        std::vector<uint32_t> row;
        for (int x = 340; x < 940; x += 3)
            for (int y = 60; y < 660; y += 30) row.push_back(Pixel(x, y));
        // The second shot must start without the first one's particles, or the pictures would
        // differ despite the equal seed.
        engine_->DestroyImmediate(&ps->gameObject());
        return row;
    };
    auto a = shoot();
    auto b = shoot();
    EXPECT_EQ(a, b);
    // Two empty pictures would also compare equal, so at least one sampled point has to be white.
    EXPECT_NE(std::count(a.begin(), a.end(), 0xffffffu), 0) << "no particle was seen";
}

// Emission draws on the one Random, so the systems advance in the order they were made, whatever order they
// started playing in: the same picture either way.
TEST_F(ParticleSystemTest, SystemsAdvanceInTheOrderTheyWereMade) {
    auto spray = [this](bool firstPlaysFirst) {
        engine::Random::InitState(11);
        ParticleSystem* made[2] = {MakeSystem(), MakeSystem()};
        for (ParticleSystem* ps : made) {
            ps->speedMin = 1, ps->speedMax = 3, ps->spread = 360;
            ps->startColor = ps->endColor = {1, 1, 1, 1};
            ps->lifetimeMin = ps->lifetimeMax = 5;
            ps->rateOverTime = 30;
            ps->looping = true;
        }
        made[1]->transform().SetPosition({2, 0, 0});
        made[firstPlaysFirst ? 0 : 1]->Play();
        made[firstPlaysFirst ? 1 : 0]->Play();
        Frames(20);
        std::vector<uint32_t> row;
        for (int x = 240; x < 1040; x += 3)
            for (int y = 60; y < 660; y += 30) row.push_back(Pixel(x, y));
        for (ParticleSystem* ps : made) engine_->DestroyImmediate(&ps->gameObject());
        return row;
    };
    auto inOrder = spray(true);
    auto reversed = spray(false);
    EXPECT_EQ(inOrder, reversed);
    EXPECT_NE(std::count(inOrder.begin(), inOrder.end(), 0xffffffu), 0) << "no particle was seen";
}

}  // namespace
