#pragma once
#include <SDL2/SDL.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

// An engine with an off-screen renderer, a content folder of its own holding flat-coloured test sprites,
// and a camera that shows 100 canvas pixels per world unit around the origin on a blue background.
class RenderFixture : public EngineFixture {
public:
    static constexpr uint32_t kRed = 0xff0000, kGreen = 0x00ff00, kBackground = 0x0000ff;

protected:
    RenderFixture() {
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("render-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(dir_ / "sprites" / "test");
        // 100 x 100 px at 100 px per unit: one world unit square, pivot in the middle.
        WriteSprite("test/red", "<rect width='100' height='100' fill='#ff0000'/>");
        WriteSprite("test/green", "<rect width='100' height='100' fill='#00ff00'/>");
        // Left half red, right half green: shows mirroring and turning.
        WriteSprite("test/halves", "<rect width='50' height='100' fill='#ff0000'/>"
                                   "<rect x='50' width='50' height='100' fill='#00ff00'/>");
        engine::Resources::SetContentRoot(dir_.string());
        renderer_ = std::make_unique<engine::Renderer>(engine());
        camera_ = Make("Camera")->AddComponent<engine::Camera>();
        camera_->orthographicSize = 3.6f;
        camera_->backgroundColor = {0, 0, 1, 1};
    }
    ~RenderFixture() override {
        renderer_.reset();
        engine_.reset();
        engine::Resources::SetContentRoot(BATTLE_CONTENT_DIR);
        std::filesystem::remove_all(dir_);
    }

    void WriteSprite(const std::string& name, const std::string& body) {
        std::ofstream(dir_ / "sprites" / (name + ".svg"))
            << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' viewBox='0 0 100 100'>" << body
            << "</svg>";
    }

    engine::SpriteRenderer* AddSprite(const std::string& sprite, engine::Vec2 at, engine::Transform* parent = nullptr) {
        engine::GameObject* go = Make(sprite, parent);
        go->transform().SetLocalPosition(at);
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        sr->sprite = engine::AssetRef<engine::Sprite>(sprite);
        return sr;
    }

    // Draws one frame and reads back the canvas pixel at (x, y) as 0xRRGGBB.
    uint32_t PixelAfterFrame(int x, int y) {
        Frames(1);
        return Pixel(x, y);
    }
    // Reads the last drawn frame (captured once per frame).
    uint32_t Pixel(int x, int y) {
        if (!shot_ || shotFrame_ != engine::Time::frameCount) {
            shot_ = renderer_->CaptureFrame();
            shotFrame_ = engine::Time::frameCount;
        }
        if (!shot_ || x < 0 || y < 0 || x >= shot_->w || y >= shot_->h) return 0xdeadbe;
        auto* row = static_cast<const uint8_t*>(shot_->pixels) + y * shot_->pitch;
        uint32_t argb;
        std::memcpy(&argb, row + x * 4, 4);
        return argb & 0xffffff;
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::Renderer> renderer_;
    engine::SurfacePtr shot_;
    long shotFrame_ = -1;
    engine::Camera* camera_ = nullptr;
};
