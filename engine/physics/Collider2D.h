#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Reflection.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace engine {

class Rigidbody2D;

// An axis-aligned box in world space.
struct Bounds2D {
    Vec2 min, max;
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    Vec2 extents() const { return size() * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// Base of the 2D colliders: fixtures on the body of the nearest Rigidbody2D at or above this object
// (a compound body), or on a static body of its own. Shapes take the object's world scale.
class Collider2D : public Component {
    REFLECT_TYPE(Collider2D)
public:
    Collider2D();
    ~Collider2D() override;

    Vec2 offset;
    bool isTrigger = false;
    float density = 1;
    float friction = 0.4f;
    float bounciness = 0;

    Rigidbody2D* attachedRigidbody() const;
    // The point of this collider nearest to `p`; `p` itself when it lies inside.
    Vec2 ClosestPoint(Vec2 p) const;
    bool OverlapPoint(Vec2 p) const;
    Bounds2D bounds() const;
    // A box holding the collider where it stands, read from the broad phase (it may also hold where the
    // collider stood before the last step): cheaper than bounds(). False when the collider has no shapes
    // in the world.
    bool SweptBounds(Bounds2D& out) const;

    // ---- used by the physics bridge -------------------------------------------------------------------
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    int layer() const { return appliedLayer_; }
    uint32_t id() const { return id_; }
    // Before a step: attaches, re-attaches or refilters as the object, its hierarchy and fields require.
    void Sync();
    void FixtureGone(b2Fixture* f);
    void ForgetWorld();
    int ignoreCount = 0;
    // One bit for each ignored partner's id (modulo 64), set while this collider ignores any: a clear bit
    // answers "not ignored" for most pairs without the look-up in the world's set.
    uint64_t ignoreBits = 0;
    bool listed = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Receives the shapes of a collider in the body's space and makes them fixtures.
    class ShapeSink {
    public:
        ShapeSink(b2Body& body, const b2FixtureDef& def, std::vector<b2Fixture*>& out)
            : body_(body), def_(def), out_(out) {}
        void Circle(Vec2 centre, float radius);
        // A convex outline (Box2D takes its hull); more than 8 points are split into a fan.
        void Polygon(const std::vector<Vec2>& points);
        // An open chain of segments.
        void Chain(const std::vector<Vec2>& points);

    private:
        void ConvexPiece(const Vec2* points, int count);
        b2Body& body_;
        const b2FixtureDef& def_;
        std::vector<b2Fixture*>& out_;
    };

    // Emits this collider's shapes; `toBody` maps the collider's local space (offset not applied) to the body.
    virtual void BuildShapes(const Mat23& toBody, ShapeSink& out) const = 0;
    // Whether the shape fields differ from those last built, and remembering them.
    virtual bool ShapeChanged() const = 0;
    virtual void RememberShape() = 0;
    // Largest stretch of a matrix, for radii under scale.
    static float RadiusScale(const Mat23& m);

private:
    bool WantsFixtures() const;
    Rigidbody2D* FindBody() const;
    bool NeedsRebuild();
    void Attach();
    void Detach();
    void ApplyMaterial();
    void FollowTransform();
    Mat23 ToBody(const Rigidbody2D* rb) const;

    uint32_t id_ = 0;
    bool wanted_ = false;
    std::vector<b2Fixture*> fixtures_;
    b2Body* target_ = nullptr;  // the body the fixtures are on
    b2Body* ownBody_ = nullptr;
    Ref<Rigidbody2D> attached_;
    bool compound_ = false;
    Mat23 appliedToBody_;
    Vec2 appliedOffset_;
    unsigned seenHierarchy_ = 0, seenEpoch_ = 0;
    int appliedLayer_ = 0;
    bool appliedTrigger_ = false;
    float appliedDensity_ = 1, appliedFriction_ = 0.4f, appliedBounciness_ = 0;
};

}  // namespace engine
