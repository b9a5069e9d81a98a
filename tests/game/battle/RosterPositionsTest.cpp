#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "game/actor/ActorController.h"
#include "game/battle/RosterPositions.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

class RosterPositionsTest : public EngineFixture {
protected:
    std::vector<Ref<ActorController>> roster;
    RosterPositions where;

    ActorController* Add(Vec3 at) {
        auto* a = Make("member")->AddComponent<ActorController>();
        a->transform().SetPosition(at);
        roster.emplace_back(a);
        return a;
    }
    // Every member measured, the earliest of the nearest kept: what the query must agree with.
    ActorController* Scan(Vec3 from) {
        const auto& entries = where.Of(roster);
        ActorController* best = entries.front().member;
        float bestDistance = Length(entries.front().position - from);
        for (size_t i = 1; i < entries.size(); ++i) {
            if (!entries[i].member) continue;
            float d = Length(entries[i].position - from);
            if (d < bestDistance) {
                best = entries[i].member;
                bestDistance = d;
            }
        }
        return best;
    }
    static float Length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
};

// A crowd with members stacked on one x, mirrored pairs at equal distances, high members whose x is near
// and low ones whose x is far, and a gone member: the pruned query picks exactly what a full scan picks.
TEST_F(RosterPositionsTest, NearestAgreesWithAScanOfEveryMember) {
    for (int i = 0; i < 40; ++i) {
        float x = -12.0f + 0.6f * static_cast<float>(i % 20);
        Add({x, (i % 3) * 0.7f, 0});
    }
    Add({0.3f, 9, 0});     // above the middle: near in x, far in distance
    Add({-0.3f, -9, 0});
    Add({2.5f, 0, 0});     // mirrored around x = 0 at the same height
    Add({-2.5f, 0, 0});
    Add({2.5f, 0, 0});     // the same spot again, later in the roster
    ActorController* gone = Add({0.05f, 0.05f, 0});
    where.Of(roster);
    Destroy(&gone->gameObject());
    Frames(1);
    for (float x = -15; x <= 15; x += 0.25f)
        for (float y : {-10.0f, -1.0f, 0.0f, 0.35f, 0.7f, 4.5f, 10.0f}) {
            Vec3 from{x, y, 0};
            ActorController* want = Scan(from);
            ASSERT_EQ(where.Nearest(from), want) << "from " << x << ", " << y;
        }
}

TEST_F(RosterPositionsTest, TiesGoToTheEarliestMemberWhicheverSideItStandsOn) {
    ActorController* right = Add({3, 0, 0});
    ActorController* left = Add({-3, 0, 0});
    where.Of(roster);
    EXPECT_EQ(where.Nearest({0, 0, 0}), right);
    EXPECT_EQ(where.Nearest({0, 2, 0}), right);
    roster.clear();
    left = Add({-3, 0, 0});
    right = Add({3, 0, 0});
    where.Of(roster);
    EXPECT_EQ(where.Nearest({0, 0, 0}), left);
    EXPECT_EQ(where.Nearest({0.001f, 0, 0}), right);
}

TEST_F(RosterPositionsTest, AGoneFirstMemberOrANaNFirstDistanceDecideAsAScanDoes) {
    EXPECT_EQ(where.Nearest({0, 0, 0}), nullptr) << "nothing measured yet";
    ActorController* first = Add({5, 0, 0});
    ActorController* second = Add({1, 0, 0});
    where.Of(roster);
    EXPECT_EQ(where.Nearest({0, 0, 0}), second);
    // A position that is not a number: the first entry stands when its own distance is not one.
    EXPECT_EQ(where.Nearest({std::numeric_limits<float>::quiet_NaN(), 0, 0}), first);
    Destroy(&first->gameObject());
    Frames(1);
    where.Of(roster);
    EXPECT_EQ(where.Nearest({0, 0, 0}), nullptr) << "a gone first entry hides the rest, as for a scan";
}
