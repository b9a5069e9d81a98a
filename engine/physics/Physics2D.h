#pragma once
#include <climits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"  // results are colliders: callers use them at once

namespace engine {

class Rigidbody2D;
class Transform;

// The nearest hit of a ray; empty (false) when nothing was hit.
struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;
    explicit operator bool() const { return static_cast<bool>(collider); }
    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
};

// Queries and settings of the physics world. Layer masks have bit n set for layer n; -1 is every layer.
// Results are valid until the end of the frame (removals).
class Physics2D {
public:
    static constexpr int kAllLayers = -1;

    static Vec2 gravity();
    static void SetGravity(Vec2 g);

    static bool GetIgnoreLayerCollision(int a, int b);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    // Switches contacts between two colliders off (or on again); forgotten when either goes.
    static void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
    static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true) {
        if (a && b) IgnoreCollision(*a, *b, ignore);
    }
    static bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b);

    // Nearest collider along the ray. A ray starting inside a collider hits it at once (distance 0,
    // normal against the ray), so a zero direction or length asks what lies at the origin.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float length = 1e6f, int layerMask = kAllLayers);
    // First solid collider whose edge the segment from `from` to `to` crosses inwards, leaving out `skip`'s
    // own colliders and triggers: the sweep of something fast over one step.
    static RaycastHit2D Linecast(Vec2 from, Vec2 to, int layerMask = kAllLayers, const Rigidbody2D* skip = nullptr);
    // The area queries list what they find nearest first (from the area's middle to the middle of each
    // collider's box), never in the order things were made; OverlapPoint gives the nearest of those there.
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 centre, float radius, int layerMask = kAllLayers);
    static Collider2D* OverlapPoint(Vec2 point, int layerMask = kAllLayers);
    // Every other collider overlapping `collider`, the nearest `maxResults` of them.
    static std::vector<Collider2D*> OverlapCollider(const Collider2D& collider, int maxResults = INT_MAX);
};

}  // namespace engine
