// One off-screen 1280 x 720 frame of a crowded battle: 40 fighters of 15 sprite parts on the battlefield.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"

namespace {
namespace fs = std::filesystem;
constexpr int kFighters = 40;
constexpr int kParts = 15;

// A limb-like picture with a gradient and an outline, about what a fighter's part costs to draw.
void WritePart(const fs::path& dir) {
    fs::create_directories(dir / "sprites" / "bench");
    std::ofstream(dir / "sprites" / "bench" / "part.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='80' viewBox='0 0 40 80'>"
           "<defs><linearGradient id='g' gradientUnits='userSpaceOnUse' x1='0' y1='0' x2='40' y2='0'>"
           "<stop offset='0' stop-color='#d9a066'/><stop offset='1' stop-color='#a86b3c'/></linearGradient></defs>"
           "<rect x='2' y='2' width='36' height='76' rx='14' fill='url(#g)' stroke='#3a2414' stroke-width='3'/>"
           "</svg>";
}

void BuildCrowd(engine::Engine& e) {
    auto* cam = e.CreateGameObject("Camera")->AddComponent<engine::Camera>();
    cam->orthographicSize = 9;
    cam->transform().SetPosition({0.6f, 4.5f, -10});
    for (int f = 0; f < kFighters; ++f) {
        engine::GameObject* root = e.CreateGameObject("Fighter");
        root->transform().SetPosition({-14.0f + 0.75f * f, 1.5f + 0.1f * (f % 5), 0});
        if (f % 2) root->transform().SetLocalScale({-1, 1, 1});  // the blue side faces left
        for (int p = 0; p < kParts; ++p) {
            engine::GameObject* part = e.CreateGameObject("Part", &root->transform());
            part->transform().SetLocalPosition({0.1f * (p % 3) - 0.1f, 0.2f * p - 1.4f, 0});
            part->transform().SetLocalRotation(static_cast<float>((p * 37 + f * 11) % 90 - 45));
            auto* sr = part->AddComponent<engine::SpriteRenderer>();
            sr->sprite = engine::AssetRef<engine::Sprite>("bench/part");
            sr->sortingOrder = p;
        }
    }
}

void BM_RenderCrowdFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    fs::path dir = fs::temp_directory_path() / ("render-bench-" + std::to_string(::getpid()));
    WritePart(dir);
    engine::Resources::SetContentRoot(dir.string());
    {
        engine::Engine e;
        engine::Renderer renderer(e);
        BuildCrowd(e);
        renderer.Draw();  // rasterises once; the frames measured reuse the texture
        for (auto _ : state) renderer.Draw();
        state.counters["sprites"] = renderer.spritesDrawn();
        state.counters["textures"] = static_cast<double>(renderer.textures().size());
    }
    engine::Resources::SetContentRoot(BATTLE_CONTENT_DIR);
    fs::remove_all(dir);
}
BENCHMARK(BM_RenderCrowdFrame)->Unit(benchmark::kMillisecond);

}  // namespace
