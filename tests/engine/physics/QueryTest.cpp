/*
 * Checks ray and box queries against a physics scene, then the shapes, bounds and layer rules that
 * decide what those queries can hit. The query tests look straight down on a fixed stack of
 * ground, luggage and trigger sensor, so expected distances follow from the heights of the faces.
 * The shape tests start from an empty scene and mostly shoot a ray along x at a single object,
 * reading its size from where the ray lands. Many checks change a transform, collider or layer and
 * query again with no frame in between, because queries must reflect the current state and not
 * that of the last step. The layer tests at the end need no fixture.
 */
#include <cmath>
#include <limits>

#include "PhysicsTestScene.h"

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/LayerCollisionMatrix.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

// A landing spot seen from above: the ground (top at y 0), a luggage on it (top at 1) and
// a trigger sensor hovering higher (2.75 .. 3.25).
class QueryTest : public PhysicsTest {
protected:
    // The base SetUp has to run first, as it resets the clock and sets the fixed step. No frame is
    // run here, so a test that queries straight away also shows that new colliders can be hit
    // before the first step.
    void SetUp() override {
        PhysicsTest::SetUp();
        ground = &MakeGround();
        luggage = &MakeBox("Luggage", glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(1.0f), false, Layers::RunnerLuggage);
        // The sensor stays on the Default layer, which is not part of kSolids. Queries with that
        // mask miss it whatever they ask for triggers; it takes AllLayers or the default mask to
        // reach it.
        sensor = &MakeBox("Sensor", glm::vec3(0.0f, 3.0f, 0.0f), glm::vec3(2.0f, 0.5f, 2.0f), true);
    }

    static constexpr std::uint32_t kSolids = (1u << Layers::Ground) | (1u << Layers::RunnerLuggage);
    const glm::vec3 kDown{0.0f, -1.0f, 0.0f};

    // Sweeps a box with half extents of 0.25, so its lower face starts at 5.75 when the centre is
    // at 6. Distance is how far the box travels: to the luggage top at 1 that is 4.75, where a ray
    // from the same centre measures 5.
    std::optional<RaycastHit> CastDown(float maxDistance, std::uint32_t mask, QueryTriggers triggers,
        const glm::vec3& from = glm::vec3(0.0f, 6.0f, 0.0f)) {
        return Physics::BoxCast(scene, from, glm::vec3(0.25f), kDown, glm::quat(1, 0, 0, 0), maxDistance, mask, triggers);
    }
    std::optional<RaycastHit> RayDown(float maxDistance, std::uint32_t mask, QueryTriggers triggers,
        const glm::vec3& from = glm::vec3(0.0f, 6.0f, 0.0f)) {
        return Physics::Raycast(scene, from, kDown, maxDistance, mask, triggers);
    }
    // Gives nullptr for a miss as well as for a hit without a collider, so tests can compare the
    // result with an expected object directly, without checking the optional first.
    static const GameObject* HitObject(const std::optional<RaycastHit>& hit) {
        return hit && hit->Collider ? &hit->Collider->GetGameObject() : nullptr;
    }

    // The scene owns these objects; the pointers are good until the object is destroyed.
    GameObject* ground = nullptr;
    GameObject* luggage = nullptr;
    GameObject* sensor = nullptr;
};

struct CastCase {
    const char* Name;
    float MaxDistance;
    std::uint32_t Mask;
    QueryTriggers Triggers;
    const char* Expected; // object name, or nullptr for a miss
    // Expected travel from the start; not looked at when Expected is nullptr.
    float Distance;
};

// The box's lower face starts at 5.75, so it meets the sensor top (3.25) after 2.5, the luggage
// top (1) after 4.75 and the ground (0) after 5.75. The reaches of 5.5 and 5.8 lie on either side
// of that last figure to pin down the limit.
TEST_F(QueryTest, BoxCastDownReturnsTheFirstColliderTheMaskAllowsWithinReach) {
    const CastCase cases[] = {
        {"luggage over ground", 200.0f, kSolids, QueryTriggers::Ignore, "Luggage", 4.75f},
        {"ground only", 200.0f, Layers::MaskOf(Layers::Ground), QueryTriggers::Ignore, "Ground", 5.75f},
        {"ground out of reach", 5.5f, Layers::MaskOf(Layers::Ground), QueryTriggers::Ignore, nullptr, 0.0f},
        {"ground just in reach", 5.8f, Layers::MaskOf(Layers::Ground), QueryTriggers::Ignore, "Ground", 5.75f},
        {"triggers hit", 200.0f, Layers::AllLayers, QueryTriggers::Collide, "Sensor", 2.5f},
        {"triggers ignored", 200.0f, Layers::AllLayers, QueryTriggers::Ignore, "Luggage", 4.75f},
        {"only a trigger's layer, triggers ignored", 200.0f, Layers::MaskOf(Layers::Default), QueryTriggers::Ignore,
            nullptr, 0.0f},
        {"empty mask", 200.0f, 0u, QueryTriggers::Collide, nullptr, 0.0f},
        {"infinite reach", std::numeric_limits<float>::infinity(), Layers::MaskOf(Layers::Ground),
            QueryTriggers::Ignore, "Ground", 5.75f},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto hit = CastDown(c.MaxDistance, c.Mask, c.Triggers);
        if (!c.Expected) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        // A failed assert leaves the whole test, so the cases after it are not run; SCOPED_TRACE
        // names the one that failed.
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(HitObject(hit)->Name(), c.Expected);
        EXPECT_NEAR(hit->Distance, c.Distance, 0.02f);
        // The contact lies on the surface that was hit, not at the box's centre, so the half
        // extent is taken off too: 6 - 0.25 - 4.75 = 1 for the luggage.
        EXPECT_NEAR(hit->Point.y, 6.0f - 0.25f - c.Distance, 0.02f);
        EXPECT_NEAR(hit->Normal.y, 1.0f, 1e-3f);
    }
}

// A ray has no thickness, so each distance is 0.25 more than for the box cast: 2.75, 5 and 6. The
// ground cases let triggers be hit and still get past the sensor, which shows that the mask
// applies to triggers as well.
TEST_F(QueryTest, RaycastWithAndWithoutTriggers) {
    const CastCase cases[] = {
        {"triggers hit", 100.0f, Layers::AllLayers, QueryTriggers::Collide, "Sensor", 2.75f},
        {"triggers ignored", 100.0f, Layers::AllLayers, QueryTriggers::Ignore, "Luggage", 5.0f},
        {"ground only", 100.0f, Layers::MaskOf(Layers::Ground), QueryTriggers::Collide, "Ground", 6.0f},
        {"ground out of reach", 5.9f, Layers::MaskOf(Layers::Ground), QueryTriggers::Collide, nullptr, 0.0f},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto hit = RayDown(c.MaxDistance, c.Mask, c.Triggers);
        if (!c.Expected) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(HitObject(hit)->Name(), c.Expected);
        EXPECT_NEAR(hit->Distance, c.Distance, 1e-3f);
        EXPECT_NEAR(hit->Point.y, 6.0f - c.Distance, 1e-3f);
        EXPECT_NEAR(hit->Normal.y, 1.0f, 1e-3f);
    }
}

TEST_F(QueryTest, DisabledInactiveAndDestroyedCollidersAreNeverHit) {
    // The holder sits at the origin, unturned and unscaled, so the luggage stays where it was when
    // it becomes a child.
    GameObject& holder = MakeObject("Holder", glm::vec3(0.0f));
    luggage->GetTransform().SetParent(&holder.GetTransform());
    struct Case {
        const char* Name;
        // Turns the luggage off or on in one particular way; each case must leave it on again for
        // the next.
        std::function<void(bool on)> Switch;
    };
    const Case cases[] = {
        {"collider disabled", [&](bool on) { luggage->GetComponent<Collider>()->SetEnabled(on); }},
        {"object inactive", [&](bool on) { luggage->SetActive(on); }},
        {"parent inactive", [&](bool on) { holder.SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Switch(false);
        // With the luggage gone from the query, the ray has to go on to the ground. Expecting the
        // ground and not just a miss shows that the query itself still works.
        EXPECT_EQ(HitObject(RayDown(100.0f, kSolids, QueryTriggers::Ignore)), ground);
        EXPECT_EQ(HitObject(CastDown(100.0f, kSolids, QueryTriggers::Ignore)), ground);
        // The same check after a step, so that the simulation does not bring back a collider that
        // is switched off.
        scene.RunFrames(1);
        EXPECT_EQ(HitObject(CastDown(100.0f, kSolids, QueryTriggers::Ignore)), ground);
        c.Switch(true);
        // No frame runs after switching on, so the collider has to be back for queries at once.
        EXPECT_EQ(HitObject(RayDown(100.0f, kSolids, QueryTriggers::Ignore)), luggage);
        EXPECT_EQ(HitObject(CastDown(100.0f, kSolids, QueryTriggers::Ignore)), luggage);
    }
    // From here on the luggage pointer dangles and must not be used.
    scene.DestroyImmediate(*luggage);
    EXPECT_EQ(HitObject(CastDown(100.0f, kSolids, QueryTriggers::Ignore)), ground);
}

TEST_F(QueryTest, QueriesSeeWhatMovedThisFrameWithoutAStep) {
    // This step gives the physics world the luggage's old place at the origin, so the move below
    // leaves something out of date to be caught.
    scene.RunFrames(1);
    // A static collider, a kinematic body and a resized collider, all changed after the step.
    luggage->GetTransform().SetPosition(glm::vec3(3.0f, 0.5f, 0.0f));
    GameObject& cart = MakeObject("Cart", glm::vec3(-20.0f, 0.5f, 0.0f), Layers::RunnerLuggage);
    cart.AddComponent<Rigidbody>().SetIsKinematic(true);
    AddBox(cart);
    // The cart gets a step of its own at x = -20 before it is moved, for the same reason.
    scene.RunFrames(1);
    cart.GetTransform().SetPosition(glm::vec3(-3.0f, 0.5f, 0.0f));

    // Nothing is left at x = 0, so a hit on the luggage here would mean that its old position was
    // used.
    EXPECT_EQ(HitObject(RayDown(100.0f, kSolids, QueryTriggers::Ignore)), ground);
    EXPECT_EQ(HitObject(RayDown(100.0f, kSolids, QueryTriggers::Ignore, glm::vec3(3.0f, 6.0f, 0.0f))), luggage);
    EXPECT_EQ(HitObject(RayDown(100.0f, kSolids, QueryTriggers::Ignore, glm::vec3(-3.0f, 6.0f, 0.0f))), &cart);

    // The box grows about its centre at y = 0.5, so with a height of 3 the top comes to 0.5 + 1.5
    // = 2.
    luggage->GetComponent<BoxCollider>()->SetSize(glm::vec3(1.0f, 3.0f, 1.0f));
    const auto hit = RayDown(100.0f, kSolids, QueryTriggers::Ignore, glm::vec3(3.0f, 6.0f, 0.0f));
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->Point.y, 2.0f, 1e-3f);
}

TEST_F(QueryTest, QueriesFindAFastBodyWhereItsTransformSaysAfterAStep) {
    GameObject& ball = MakeObject("Ball", glm::vec3(-10.0f, 5.0f, 0.0f), Layers::RunnerLuggage);
    ball.AddComponent<SphereCollider>();
    auto& rb = ball.AddComponent<Rigidbody>();
    // Without gravity the ball stays at its height, well clear of the ground and the luggage.
    rb.SetUseGravity(false);
    scene.RunFrames(1);
    rb.SetVelocity(glm::vec3(120.0f, 0.0f, 0.0f)); // 2 m per step
    for (int frame = 0; frame < 5; ++frame) {
        scene.RunFrames(1);
        const glm::vec3 at = ball.GetTransform().Position();
        // The ray starts 3 m above the place the transform reports. The ball's radius is 0.5 and
        // it moves 2 m per step, so a query that lagged by one step would miss it and find the
        // ground instead.
        EXPECT_EQ(HitObject(RayDown(10.0f, kSolids, QueryTriggers::Ignore, at + glm::vec3(0, 3, 0))), &ball) << frame;
    }
}

TEST_F(QueryTest, QueriesStartingInsideAColliderSeePastIt) {
    // The ray starts at the luggage's centre. The collider around the start is not reported, and
    // the distance still counts from the start: 0.5 down to the ground.
    const auto ray = RayDown(100.0f, kSolids, QueryTriggers::Ignore, glm::vec3(0.0f, 0.5f, 0.0f));
    ASSERT_TRUE(ray.has_value());
    EXPECT_EQ(HitObject(ray), ground);
    EXPECT_NEAR(ray->Distance, 0.5f, 1e-3f);

    // The box spans y 0.5 to 1 and so begins wholly inside the luggage. Its lower face then has
    // 0.5 to travel to the ground.
    const auto box = CastDown(100.0f, kSolids, QueryTriggers::Ignore, glm::vec3(0.0f, 0.75f, 0.0f));
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(HitObject(box), ground);
    EXPECT_NEAR(box->Distance, 0.5f, 0.02f);
}

TEST_F(QueryTest, DefaultMaskSkipsIgnoreRaycastLayer) {
    // Layer is a plain field with no setter to pass the change on, and no frame runs before the
    // casts, so they have to work with its current value.
    luggage->Layer = Layers::IgnoreRaycast;
    EXPECT_EQ(HitObject(Physics::Raycast(scene, glm::vec3(0, 6, 0), kDown, 100.0f, Layers::DefaultRaycastLayers,
                  QueryTriggers::Ignore)),
        ground);
    EXPECT_EQ(HitObject(Physics::Raycast(scene, glm::vec3(0, 6, 0), kDown)), sensor); // defaults hit triggers
    // The layer is left out by the default mask only; a mask that names it still finds the
    // luggage.
    EXPECT_EQ(HitObject(RayDown(100.0f, Layers::MaskOf(Layers::IgnoreRaycast), QueryTriggers::Ignore)), luggage);
}

TEST_F(QueryTest, DegenerateQueriesMiss) {
    const glm::vec3 from(0.0f, 6.0f, 0.0f);
    // A zero direction, and a reach that is zero, negative or not a number, are answered with a
    // plain miss. Infinite reach is different: it is valid, as the box cast cases show.
    EXPECT_FALSE(Physics::Raycast(scene, from, glm::vec3(0.0f)).has_value());
    EXPECT_FALSE(Physics::Raycast(scene, from, kDown, 0.0f).has_value());
    EXPECT_FALSE(Physics::Raycast(scene, from, kDown, -1.0f).has_value());
    EXPECT_FALSE(Physics::Raycast(scene, from, kDown, std::nanf("")).has_value());
    EXPECT_FALSE(Physics::BoxCast(scene, from, glm::vec3(0.5f), glm::vec3(0.0f)).has_value());
    // A zero-sized box still works like a ray.
    const auto hit = Physics::BoxCast(scene, from, glm::vec3(0.0f), kDown, glm::quat(1, 0, 0, 0), 100.0f, kSolids,
        QueryTriggers::Ignore);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(HitObject(hit), luggage);
}

TEST_F(QueryTest, TurnedBoxCastSweepsItsTurnedShape) {
    // A flat 4 x 0.2 box turned 90 degrees about z stands 4 high: it meets the luggage 1.9 earlier.
    const glm::quat upright = QuatFromEuler(glm::vec3(0.0f, 0.0f, 90.0f));
    // The second vector holds half extents, so the long side is 4. Once turned, the box reaches 2
    // below its centre and travels 6 - 2 - 1 = 3; if the rotation were ignored, it would travel
    // 4.9.
    const auto hit = Physics::BoxCast(scene, glm::vec3(0.0f, 6.0f, 0.0f), glm::vec3(2.0f, 0.1f, 0.1f), kDown, upright,
        100.0f, kSolids, QueryTriggers::Ignore);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(HitObject(hit), luggage);
    EXPECT_NEAR(hit->Distance, 6.0f - 2.0f - 1.0f, 0.02f);
}

// ---------------------------------------------------------------------------------------
// Shapes: sizes, centres, the transform's rotation and world scale, and the setters.

class ShapeTest : public PhysicsTest {};

// Each case builds one collider under a parent at the origin and states how far it should reach
// along +x. Both a ray and Bounds must agree with that figure, which ties the shape used by
// queries to the box reported to callers.
TEST_F(ShapeTest, ShapesFollowTheirParametersAndTheWorldScale) {
    struct Case {
        const char* Name;
        // Adds the collider after any change to the transform in the cases that set one, so these
        // check the shape as first created; changes to a live collider have their own test below.
        std::function<Collider&(GameObject& go)> Build; // a collider on an object at the origin
        float RightFace;                                 // world x of the shape's +x extreme
    };
    const Case cases[] = {
        {"box", [](GameObject& go) -> Collider& {
             auto& c = go.AddComponent<BoxCollider>();
             c.SetSize(glm::vec3(2.0f, 1.0f, 1.0f));
             return c;
         }, 1.0f},
        {"box scaled", [](GameObject& go) -> Collider& {
             // The default box is 1 wide, so a scale of 3 puts its face at 1.5.
             go.GetTransform().SetLocalScale(glm::vec3(3.0f, 1.0f, 1.0f));
             return go.AddComponent<BoxCollider>();
         }, 1.5f},
        {"box with scaled parent", [](GameObject& go) -> Collider& {
             // Scales multiply down the hierarchy: 1.5 * 2 * 0.5 = 1.5. The parent is the object
             // the loop below creates for each case.
             go.GetTransform().SetLocalScale(glm::vec3(1.5f));
             go.GetTransform().Parent()->SetLocalScale(glm::vec3(2.0f));
             return go.AddComponent<BoxCollider>();
         }, 1.5f},
        {"box turned", [](GameObject& go) -> Collider& {
             // The quarter turn about y brings the 4 m side from z onto x, so the face lies at 2
             // and not at 0.5.
             go.GetTransform().SetEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));
             auto& c = go.AddComponent<BoxCollider>();
             c.SetSize(glm::vec3(1.0f, 1.0f, 4.0f));
             return c;
         }, 2.0f},
        {"box off centre and scaled", [](GameObject& go) -> Collider& {
             // The centre offset is scaled along with the size: (2 + 0.5) * 2 = 5.
             go.GetTransform().SetLocalScale(glm::vec3(2.0f));
             auto& c = go.AddComponent<BoxCollider>();
             c.SetCenter(glm::vec3(2.0f, 0.0f, 0.0f));
             return c;
         }, 5.0f},
        {"sphere scaled on one axis", [](GameObject& go) -> Collider& {
             // A sphere stays round and takes the largest axis scale, so stretching y by 3 moves
             // the x extreme as well: 0.5 * 3 = 1.5.
             go.GetTransform().SetLocalScale(glm::vec3(1.0f, 3.0f, 1.0f));
             return go.AddComponent<SphereCollider>();
         }, 1.5f},
        {"sphere radius", [](GameObject& go) -> Collider& {
             auto& c = go.AddComponent<SphereCollider>();
             c.SetRadius(2.5f);
             return c;
         }, 2.5f},
        {"capsule along x", [](GameObject& go) -> Collider& {
             // Direction 0 is the x axis. Height is the full length with the caps included, so a
             // height of 4 reaches 2 to each side.
             auto& c = go.AddComponent<CapsuleCollider>();
             c.SetDirection(0);
             c.SetHeight(4.0f);
             return c;
         }, 2.0f},
        {"capsule along y", [](GameObject& go) -> Collider& {
             // The direction is left at its default, y, so the height does not affect x and the
             // default radius of 0.5 remains.
             auto& c = go.AddComponent<CapsuleCollider>();
             c.SetHeight(4.0f);
             return c;
         }, 0.5f},
        {"capsule along z, radius scaled by x", [](GameObject& go) -> Collider& {
             // The capsule lies along z, which makes x one of the axes across it; the scale of 2
             // there doubles the radius to 1.
             go.GetTransform().SetLocalScale(glm::vec3(2.0f, 1.0f, 1.0f));
             auto& c = go.AddComponent<CapsuleCollider>();
             c.SetDirection(2);
             return c;
         }, 1.0f},
        {"capsule shorter than its width", [](GameObject& go) -> Collider& {
             // The height of 0.5 is less than the two caps need, yet the radius must stay at 1 and
             // not shrink to fit.
             auto& c = go.AddComponent<CapsuleCollider>();
             c.SetRadius(1.0f);
             c.SetHeight(0.5f);
             return c;
         }, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GameObject& parent = MakeObject("Parent", glm::vec3(0.0f));
        GameObject& go = MakeObject("Shape", glm::vec3(0.0f), Layers::Default, &parent.GetTransform());
        Collider& collider = c.Build(go);
        // The ray comes in from x = 10 along the axis, so the first surface it meets is the +x
        // extreme. There is no ground in this fixture's scene to get in the way.
        const auto hit = Physics::Raycast(scene, glm::vec3(10.0f, 0.0f, 0.0f), glm::vec3(-1.0f, 0.0f, 0.0f));
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->Collider.Get(), &collider);
        EXPECT_NEAR(hit->Point.x, c.RightFace, 5e-3f); // rays on curved shapes are a few mm off
        EXPECT_NEAR(hit->Normal.x, 1.0f, 1e-3f);
        EXPECT_NEAR(collider.Bounds().Max().x, c.RightFace, 1e-4f);
        // Removes the shape together with its parent; otherwise the next case's ray could hit this
        // one first.
        scene.DestroyImmediate(parent);
    }
}

TEST_F(ShapeTest, SettersAndScaleChangesTakeEffectOnALiveCollider) {
    GameObject& go = MakeObject("Crate", glm::vec3(0.0f));
    auto& box = go.AddComponent<BoxCollider>();
    // A miss gives -100, far from any expected face, so the check fails with a readable number and
    // no empty optional is read.
    auto rightFace = [&] {
        const auto hit = Physics::Raycast(scene, glm::vec3(10.0f, 0.0f, 0.0f), glm::vec3(-1.0f, 0.0f, 0.0f));
        return hit ? hit->Point.x : -100.0f;
    };
    scene.RunFrames(1);
    EXPECT_NEAR(rightFace(), 0.5f, 1e-3f);
    // No frame runs between these changes and their checks. The face moves to 1.5 with the size,
    // to 1 + 1.5 = 2.5 with the centre, and to 2.5 * 2 = 5 with the scale.
    box.SetSize(glm::vec3(3.0f));
    EXPECT_NEAR(rightFace(), 1.5f, 1e-3f);
    box.SetCenter(glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_NEAR(rightFace(), 2.5f, 1e-3f);
    go.GetTransform().SetLocalScale(glm::vec3(2.0f));
    EXPECT_NEAR(rightFace(), 5.0f, 1e-3f);
    scene.RunFrames(1);
    // Here the scale change goes through a step before the query, and the face has to come back to
    // 2.5.
    go.GetTransform().SetLocalScale(glm::vec3(1.0f));
    scene.RunFrames(1);
    EXPECT_NEAR(rightFace(), 2.5f, 1e-3f);
}

TEST_F(ShapeTest, BoundsAreWorldBoxesAlsoWhileDisabled) {
    GameObject& go = MakeObject("Crate", glm::vec3(1.0f, 2.0f, 3.0f));
    go.GetTransform().SetEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));
    go.GetTransform().SetLocalScale(glm::vec3(2.0f));
    auto& box = go.AddComponent<BoxCollider>();
    box.SetSize(glm::vec3(1.0f, 2.0f, 3.0f));
    // The offset is in local units, so the scale of 2 makes it 1 and the centre ends at y = 2 + 1
    // = 3. It lies along the axis of the turn, which is why x and z stay put.
    box.SetCenter(glm::vec3(0.0f, 0.5f, 0.0f));
    // Disabled before Bounds is read, so the box has to come from the parameters and the transform
    // and cannot depend on the collider being live in the simulation.
    box.SetEnabled(false);
    const Bounds b = box.Bounds();
    EXPECT_NEAR(b.Center.x, 1.0f, 1e-4f);
    EXPECT_NEAR(b.Center.y, 3.0f, 1e-4f);
    EXPECT_NEAR(b.Center.z, 3.0f, 1e-4f);
    // Turned a quarter about y: x and z swap.
    EXPECT_NEAR(b.Extents.x, 3.0f, 1e-4f);
    // Scaled by 2, the size (1, 2, 3) has half sizes (1, 2, 3); the turn then makes them (3, 2,
    // 1).
    EXPECT_NEAR(b.Extents.y, 2.0f, 1e-4f);
    EXPECT_NEAR(b.Extents.z, 1.0f, 1e-4f);
}

TEST_F(ShapeTest, BoundsContainAndIntersect) {
    const Bounds a{glm::vec3(0.0f), glm::vec3(1.0f)};
    struct Case {
        glm::vec3 Point;
        bool Inside;
    };
    // The box runs from -1 to 1 on each axis and its surface counts as inside, as the point with x
    // = 1 and y = -1 shows.
    for (const Case& c : {Case{glm::vec3(0.0f), true}, Case{glm::vec3(1.0f, -1.0f, 0.5f), true},
             Case{glm::vec3(1.01f, 0.0f, 0.0f), false}, Case{glm::vec3(0.0f, 0.0f, -1.5f), false}})
        EXPECT_EQ(a.Contains(c.Point), c.Inside) << c.Point.x << "," << c.Point.y << "," << c.Point.z;
    EXPECT_TRUE(a.Intersects(Bounds{glm::vec3(2.0f, 0.0f, 0.0f), glm::vec3(1.0f)}));  // sharing a face
    // The boxes touch in x but are 0.1 apart in y (2.1 - 1 against 1); a gap on one axis is enough
    // to keep them apart.
    EXPECT_FALSE(a.Intersects(Bounds{glm::vec3(2.0f, 2.1f, 0.0f), glm::vec3(1.0f)}));
    const Bounds m = Bounds::FromMinMax(glm::vec3(-1.0f, 0.0f, 2.0f), glm::vec3(3.0f, 1.0f, 4.0f));
    EXPECT_EQ(m.Center, glm::vec3(1.0f, 0.5f, 3.0f));
    EXPECT_EQ(m.Min(), glm::vec3(-1.0f, 0.0f, 2.0f));
    EXPECT_EQ(m.Max(), glm::vec3(3.0f, 1.0f, 4.0f));
}

TEST_F(ShapeTest, RaysNameTheChildColliderOfACompoundBody) {
    GameObject& cart = MakeObject("Cart", glm::vec3(0.0f));
    // Gravity is off so that the cart does not fall out of the rays' line during the frame below.
    cart.AddComponent<Rigidbody>().SetUseGravity(false);
    auto& hull = AddBox(cart);
    GameObject& bag = MakeObject("Bag", glm::vec3(3.0f, 0.0f, 0.0f), Layers::Default, &cart.GetTransform());
    auto& bagBox = AddBox(bag);
    // The third collider sits at z = 3, off the x axis, so it stays out of the way of the rays
    // along x.
    GameObject& tag = MakeObject("Tag", glm::vec3(0.0f, 0.0f, 3.0f), Layers::IgnoreRaycast, &cart.GetTransform());
    AddBox(tag);
    scene.RunFrames(1);

    const auto fromRight = Physics::Raycast(scene, glm::vec3(10.0f, 0.0f, 0.0f), glm::vec3(-1.0f, 0.0f, 0.0f));
    ASSERT_TRUE(fromRight.has_value());
    EXPECT_EQ(fromRight->Collider.Get(), &bagBox);
    // The bag has no Rigidbody of its own; its collider belongs to the one on its parent, while
    // the hit still names the bag's own collider.
    EXPECT_EQ(bagBox.AttachedRigidbody(), cart.GetComponent<Rigidbody>());
    const auto fromLeft = Physics::Raycast(scene, glm::vec3(-10.0f, 0.0f, 0.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    ASSERT_TRUE(fromLeft.has_value());
    EXPECT_EQ(fromLeft->Collider.Get(), &hull);
    // The tag child is on "Ignore Raycast": the default mask looks through it.
    EXPECT_FALSE(Physics::Raycast(scene, glm::vec3(0.0f, 0.0f, 10.0f), glm::vec3(0.0f, 0.0f, -1.0f), 7.0f).has_value());
    // From z = 10 the reach of 7 ends at z = 3. The tag's near face at 3.5 is within it and the
    // hull's at 0.5 is not, so the two results differ through the tag's layer alone.
    EXPECT_TRUE(Physics::Raycast(scene, glm::vec3(0.0f, 0.0f, 10.0f), glm::vec3(0.0f, 0.0f, -1.0f), 7.0f,
        Layers::AllLayers).has_value());

    // Moving the child within the body moves its shape.
    bag.GetTransform().SetLocalPosition(glm::vec3(5.0f, 0.0f, 0.0f));
    // The cast follows the move with no frame between. The bag's centre is now at x = 5, which
    // puts its right face at 5.5.
    const auto moved = Physics::Raycast(scene, glm::vec3(10.0f, 0.0f, 0.0f), glm::vec3(-1.0f, 0.0f, 0.0f));
    ASSERT_TRUE(moved.has_value());
    EXPECT_NEAR(moved->Point.x, 5.5f, 1e-3f);
}

// ---------------------------------------------------------------------------------------

TEST(LayersTest, NamesMasksAndTheirUnknowns) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
    for (const char* name : {"RunnerLuggage", "WrongLuggage", "Passenger", "Ground"}) {
        const int layer = Layers::NameToLayer(name);
        ASSERT_TRUE(Layers::IsValid(layer)) << name;
        EXPECT_EQ(Layers::LayerToName(layer), name);
    }
    // Unknown and empty names give -1, which cannot be mistaken for layer 0, Default.
    EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1);
    // Layer 31 still fits in a 32-bit mask but has no name; 32 and -1 lie outside it. The answer
    // is an empty string in each case.
    EXPECT_EQ(Layers::LayerToName(31), "");
    EXPECT_EQ(Layers::LayerToName(32), "");
    EXPECT_EQ(Layers::LayerToName(-1), "");

    LogCapture log;
    EXPECT_EQ(Layers::GetMask({"RunnerLuggage", "Ground"}),
        (1u << Layers::NameToLayer("RunnerLuggage")) | (1u << Layers::NameToLayer("Ground")));
    EXPECT_TRUE(log.Warnings().empty());
    // A misspelt name adds no bit and the rest of the mask is kept, so the one warning that quotes
    // the name is the sign that something was dropped.
    EXPECT_EQ(Layers::GetMask({"Ground", "Grnd"}), 1u << Layers::Ground);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_TRUE(log.Contains("Grnd"));
}

TEST(LayersTest, CollisionMatrixIsSymmetricAndChecksItsInput) {
    LayerCollisionMatrix matrix;
    matrix.Ignore(Layers::Passenger, Layers::Passenger);
    matrix.Ignore(Layers::Ground, Layers::RunnerLuggage);
    EXPECT_FALSE(matrix.Collide(Layers::Passenger, Layers::Passenger));
    // Asked with the layers in the opposite order to the Ignore call, so the rule has to hold both
    // ways.
    EXPECT_FALSE(matrix.Collide(Layers::RunnerLuggage, Layers::Ground));
    EXPECT_TRUE(matrix.Collide(Layers::RunnerLuggage, Layers::Passenger));
    EXPECT_FALSE(matrix.MasksCollide(Layers::MaskOf(Layers::Ground), Layers::MaskOf(Layers::RunnerLuggage)));
    // Two masks collide as soon as one pair of their layers does. Ground with RunnerLuggage is
    // ruled out above, but Default with RunnerLuggage is not.
    EXPECT_TRUE(matrix.MasksCollide(Layers::MaskOf(Layers::Ground) | Layers::MaskOf(Layers::Default),
        Layers::MaskOf(Layers::RunnerLuggage)));
    {
        LogCapture log;
        // Layer 40 is out of range, and the call must report this with exactly one error.
        matrix.Ignore(3, 40);
        EXPECT_EQ(log.Errors().size(), 1u);
    }
    matrix.Reset();
    EXPECT_TRUE(matrix.Collide(Layers::Ground, Layers::RunnerLuggage));
}

// A rule set while one scene is built stays with that scene: the next one starts clean.
TEST(LayersTest, EachSceneHasALayerMatrixOfItsOwn) {
    Scene first;
    Physics::IgnoreLayerCollision(first, Layers::Passenger, Layers::Passenger);
    EXPECT_FALSE(Physics::LayersCollide(first, Layers::Passenger, Layers::Passenger));
    // Created after the rule was set and while the first scene is still alive, so a matrix shared
    // between scenes would show up here.
    Scene second;
    EXPECT_TRUE(Physics::LayersCollide(second, Layers::Passenger, Layers::Passenger));
    EXPECT_FALSE(second.GetSystem<PhysicsWorld>().LayerCollisions.Ignores(Layers::Passenger, Layers::Passenger));
}

} // namespace
