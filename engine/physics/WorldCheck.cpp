/*
 * Walks the world's body list once and tallies bodies with non-finite state and bodies outside the
 * arena, without changing the world.
 */
#include "engine/physics/WorldCheck.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

WorldCheck WorldCheck::Of(PhysicsWorld& physics) {
    WorldCheck c;
    for (const b2Body* b = physics.world().GetBodyList(); b; b = b->GetNext()) {
        const b2Vec2& p = b->GetPosition();
        const b2Vec2& v = b->GetLinearVelocity();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(b->GetAngle()) || !std::isfinite(v.x) ||
            !std::isfinite(v.y) || !std::isfinite(b->GetAngularVelocity())) {
            ++c.nonFinite;
            // Skipping the arena test keeps the two counts apart: an infinite position would
            // otherwise count as escaped too.
            continue;
        }
        if (std::fabs(p.x) > kArenaHalfWidth || p.y > kArenaTop || p.y < kArenaBottom) {
            // The old count is tested, so just the first escaped body records its position.
            if (c.escaped++ == 0) {
                c.escapedX = p.x;
                c.escapedY = p.y;
            }
        }
    }
    return c;
}

}  // namespace engine
