// The physics bridge's overhead: N jointed 11-body figures stepped through the engine, against the same
// bodies and joints in bare Box2D.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using engine::Vec2;

// One figure of 11 bodies: torso, head, pelvis, two two-part arms, two two-part legs. Positions from the feet.
struct PartSpec {
    // A part's centre relative to the figure's base point, and its full width and height; SetAsBox
    // takes half extents, so BareFigure halves the size.
    Vec2 at, size;
    int parent;  // index of the part it hangs from, -1 for the torso
};
constexpr int kParts = 11;
// Parents come before their children, because both builders look up the parent among the parts
// already made when they add a joint.
const PartSpec kFigure[kParts] = {
    {{0, 1.3f}, {0.5f, 0.8f}, -1},     {{0, 1.95f}, {0.4f, 0.4f}, 0},      {{0, 0.8f}, {0.45f, 0.2f}, 0},
    {{-0.4f, 1.4f}, {0.2f, 0.5f}, 0},  {{-0.4f, 0.9f}, {0.18f, 0.5f}, 3},  {{0.4f, 1.4f}, {0.2f, 0.5f}, 0},
    {{0.4f, 0.9f}, {0.18f, 0.5f}, 5},  {{-0.15f, 0.45f}, {0.2f, 0.5f}, 2}, {{-0.15f, 0.0f}, {0.18f, 0.45f}, 7},
    {{0.15f, 0.45f}, {0.2f, 0.5f}, 2}, {{0.15f, 0.0f}, {0.18f, 0.45f}, 9},
};

// Rows of fifty, 1.2 apart, with rows 2.5 apart: figure 0 stands at (-30, 0.3), figure 49 at x =
// 28.8, and figure 50 starts the next row at (-30, 2.8).
Vec2 Placement(int i) { return {static_cast<float>(i % 50) * 1.2f - 30.0f, 0.3f + 2.5f * static_cast<float>(i / 50)}; }

// Same-team figures do not collide with each other, as the layer matrix has it.
b2Filter TeamFilter(int figure) {
    b2Filter f;
    // Box2D needs each fixture's mask to accept the other's category. Odd figures are category 2
    // with mask 5, even ones category 4 with mask 3, so each meets the other team and the ground,
    // which keeps the default category 1.
    f.categoryBits = static_cast<uint16>(figure % 2 ? 2 : 4);
    f.maskBits = static_cast<uint16>(1 | (figure % 2 ? 4 : 2));
    return f;
}

void BareFigure(b2World& w, int index) {
    Vec2 base = Placement(index);
    b2Body* bodies[kParts];
    for (int p = 0; p < kParts; ++p) {
        const PartSpec& s = kFigure[p];
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(base.x + s.at.x, base.y + s.at.y);
        bodies[p] = w.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(s.size.x / 2, s.size.y / 2);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.density = 1;
        fd.filter = TeamFilter(index);
        bodies[p]->CreateFixture(&fd);
        // The engine's parts weigh their Rigidbody2D mass (1), not their area.
        b2MassData md;
        bodies[p]->GetMassData(&md);
        // The inertia is scaled while md.mass still holds the area-based mass. The torso has 0.5 *
        // 0.8 = 0.4, so its inertia grows 2.5 times as its mass becomes 1.
        md.I *= 1.0f / md.mass;
        md.mass = 1;
        bodies[p]->SetMassData(&md);
        if (s.parent >= 0) {
            b2RevoluteJointDef j;
            // The joint sits at the middle of the part's top edge. Initialize derives both local
            // anchors from the bodies' present positions, so they must already be in place.
            b2Vec2 anchor(base.x + s.at.x, base.y + s.at.y + s.size.y / 2);
            j.Initialize(bodies[s.parent], bodies[p], anchor);
            j.enableLimit = true;
            // Box2D takes radians; EngineFigure's 28.6 degrees is the same limit, about 0.499
            // radians.
            j.lowerAngle = -0.5f;
            j.upperAngle = 0.5f;
            w.CreateJoint(&j);
        }
    }
}

// Builds the same figure from components, and must be kept in step with BareFigure or the two
// timings stop being comparable.
void EngineFigure(engine::Engine& e, int index) {
    Vec2 base = Placement(index);
    engine::GameObject* root = e.CreateGameObject("figure");
    std::vector<engine::Rigidbody2D*> parts;
    for (int p = 0; p < kParts; ++p) {
        const PartSpec& s = kFigure[p];
        engine::GameObject* g = e.CreateGameObject("part", &root->transform());
        g->SetLayer(index % 2 ? 6 : 7);
        g->transform().SetPosition(base + s.at);
        auto* rb = g->AddComponent<engine::Rigidbody2D>();
        g->AddComponent<engine::BoxCollider2D>()->size = s.size;
        parts.push_back(rb);
        if (s.parent >= 0) {
            auto* hinge = g->AddComponent<engine::HingeJoint2D>();
            hinge->connectedBody = parts[static_cast<size_t>(s.parent)];
            // Relative to the part's centre, this is the same top-edge point that BareFigure
            // computes in world coordinates.
            hinge->anchor = {0, s.size.y / 2};
            hinge->useLimits = true;
            hinge->lowerAngle = -28.6f;
            hinge->upperAngle = 28.6f;
        }
    }
}

b2Body* Ground(b2World& w) {
    b2BodyDef def;
    b2Body* g = w.CreateBody(&def);
    b2PolygonShape box;
    // Half extents 60 by 0.5 centred at y = -0.5 put the surface at y = 0, matching the engine's
    // 120 by 1 ground.
    box.SetAsBox(60, 0.5f, {0, -0.5f}, 0);
    g->CreateFixture(&box, 0);
    return g;
}

void BM_BareBox2D(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    b2World world({0, -9.81f});
    Ground(world);
    for (int i = 0; i < n; ++i) BareFigure(world, i);
    for (int i = 0; i < 50; ++i) world.Step(0.02f, 8, 3);  // let them settle into a pile
    for (auto _ : state) world.Step(0.02f, 8, 3);
    state.counters["bodies"] = n * kParts;
}

void BM_Engine(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    engine::Log::SetEcho(false);
    auto e = std::make_unique<engine::Engine>();
    auto physics = std::make_unique<engine::PhysicsWorld>(*e);
    engine::GameObject* ground = e->CreateGameObject("ground");
    ground->SetLayer(10);
    ground->transform().SetPosition({0, -0.5f});
    ground->AddComponent<engine::BoxCollider2D>()->size = {120, 1};
    for (int i = 0; i < n; ++i) EngineFigure(*e, i);
    for (int i = 0; i < 50; ++i) physics->PhysicsStep(0.02f);
    // The physics part of a frame only: FixedUpdate of these components is empty.
    for (auto _ : state) physics->PhysicsStep(0.02f);
    state.counters["bodies"] = n * kParts;
    // The engine goes before the physics world; left to scope exit, the later-declared physics
    // would be destroyed first.
    e.reset();
    physics.reset();
}

}  // namespace

// The argument counts figures, so 500 means 5500 bodies.
BENCHMARK(BM_BareBox2D)->Arg(20)->Arg(40)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Engine)->Arg(20)->Arg(40)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);
