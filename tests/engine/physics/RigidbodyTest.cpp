/*
 * Runs small scenes through the physics step and compares dynamic and kinematic bodies with
 * closed-form motion: free fall, impulses, spin, exponential drag, resting heights. A typical test
 * builds its objects, sets or pushes the body, advances the scene by a number of frames, then
 * reads back transform and velocity. Sixty frames count as one second, so the expected figures
 * follow from frame counts. The final test instead builds its own scene per case and changes the
 * global time scale, which it has to restore.
 */
#include <cmath>

#include "PhysicsTestScene.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

class RigidbodyTest : public PhysicsTest {
protected:
    // A 1 m crate with a dynamic body.
    Rigidbody& MakeCrate(const glm::vec3& position, bool gravity = true, float mass = 1.0f,
        int layer = Layers::RunnerLuggage) {
        GameObject& go = MakeBox("Crate", position, glm::vec3(1.0f), false, layer);
        auto& rb = go.AddComponent<Rigidbody>();
        rb.SetUseGravity(gravity);
        rb.SetMass(mass);
        return rb;
    }
    static glm::vec3 PositionOf(const Rigidbody& rb) { return rb.GetTransform().Position(); }
    // Gives null both for a miss and for a hit without a collider, so a test can compare the
    // result directly with the address of the object it expects.
    static const GameObject* HitObject(const std::optional<RaycastHit>& hit) {
        return hit && hit->Collider ? &hit->Collider->GetGameObject() : nullptr;
    }
};

TEST_F(RigidbodyTest, BodyWithGravityFallsLikeHalfGTSquared) {
    Rigidbody& crate = MakeCrate(glm::vec3(0.0f, 20.0f, 0.0f));
    // The control body: without gravity it must not move at all, hence the exact comparison below.
    // It hangs 5 m to the side so that the two never touch.
    Rigidbody& balloon = MakeCrate(glm::vec3(5.0f, 20.0f, 0.0f), false);
    for (int seconds = 1; seconds <= 2; ++seconds) {
        scene.RunFrames(60);
        const float t = static_cast<float>(seconds);
        // The loop's time adds up: 20 - 4.905 = 15.095 m after one second, 20 - 19.62 = 0.38 m
        // after two. Stepping at 60 Hz strays from the exact parabola by about g * t / 120, or
        // 0.08 m per second fallen, so the tolerance grows with t.
        EXPECT_NEAR(PositionOf(crate).y, 20.0f - 0.5f * 9.81f * t * t, 0.1f * t);
        EXPECT_NEAR(crate.Velocity().y, -9.81f * t, 0.02f);
    }
    EXPECT_NEAR(PositionOf(crate).x, 0.0f, 1e-5f);
    EXPECT_EQ(PositionOf(balloon), glm::vec3(5.0f, 20.0f, 0.0f));

    // A new gravity reaches bodies already falling.
    World().SetGravity(glm::vec3(0.0f, 0.0f, 0.0f));
    // About -19.62 m/s by now. Ten more steps under the old gravity would add another -1.6 m/s,
    // far beyond the tolerance.
    const float vy = crate.Velocity().y;
    scene.RunFrames(10);
    EXPECT_NEAR(crate.Velocity().y, vy, 1e-3f);
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode Mode;
        float ExpectedVelocity; // after pushing a 2 kg body with 4 units along x, one step later
    };
    // Impulse and Force divide by the mass, the other two do not; Force and Acceleration also
    // scale with the step length. With 4 units on 2 kg: 4 / 2 = 2, 4, 4 / 2 / 60 = 0.033 and 4 /
    // 60 = 0.067 m/s.
    const Case cases[] = {
        {ForceMode::Impulse, 2.0f},
        {ForceMode::VelocityChange, 4.0f},
        {ForceMode::Force, 4.0f / 2.0f / 60.0f},
        {ForceMode::Acceleration, 4.0f / 60.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Mode));
        Rigidbody& crate = MakeCrate(glm::vec3(0.0f), false, 2.0f);
        crate.SetAngularDrag(0.0f);
        crate.AddForce(glm::vec3(4.0f, 0.0f, 0.0f), c.Mode);
        scene.RunFrames(1);
        EXPECT_NEAR(crate.Velocity().x, c.ExpectedVelocity, 1e-4f);
        // A force lasts one step only.
        scene.RunFrames(59);
        // If Force kept acting, the velocity would have grown to 2 m/s after 60 steps instead of
        // staying at 0.033.
        EXPECT_NEAR(crate.Velocity().x, c.ExpectedVelocity, 1e-4f);
        // The 1 + 59 frames make exactly one second, so the distance in metres equals the speed.
        EXPECT_NEAR(PositionOf(crate).x, c.ExpectedVelocity * 1.0f, 1e-3f);
        // The next case puts its crate at the origin too, so this one has to be gone first or the
        // two would overlap.
        scene.DestroyImmediate(crate.GetGameObject());
    }
}

TEST_F(RigidbodyTest, ImpulseThrowsAFallingBodySideways) {
    Rigidbody& crate = MakeCrate(glm::vec3(0.0f, 10.0f, 0.0f));
    scene.RunFrames(1);
    crate.AddForce(glm::vec3(-2.0f, 3.0f, 0.0f), ForceMode::Impulse);
    crate.AddTorque(glm::vec3(1.0f, 3.0f, -1.0f), ForceMode::Impulse);
    scene.RunFrames(30);
    // An impulse of -2 on 1 kg gives -2 m/s, which covers -1 m in the 30 frames since the throw.
    // Gravity acts on y alone and leaves x untouched.
    EXPECT_NEAR(PositionOf(crate).x, -1.0f, 0.01f);
    EXPECT_GT(glm::length(crate.AngularVelocity()), 1.0f);
    EXPECT_NE(crate.GetTransform().Rotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(RigidbodyTest, AngularImpulseSpinsAboutItsAxisByTheBodysInertia) {
    Rigidbody& crate = MakeCrate(glm::vec3(0.0f), false);
    // Any angular drag would wear the spin down, and both the 6 rad/s and the angle reached later
    // would fall short.
    crate.SetAngularDrag(0.0f);
    crate.AddTorque(glm::vec3(0.0f, 1.0f, 0.0f), ForceMode::Impulse);
    scene.RunFrames(1);
    // A 1 kg, 1 m cube: I = m (1 + 1) / 12 = 1/6, so the spin is 6 rad/s.
    EXPECT_NEAR(crate.AngularVelocity().y, 6.0f, 0.1f);
    EXPECT_NEAR(crate.AngularVelocity().x, 0.0f, 1e-4f);
    scene.RunFrames(14); // a quarter second: 1.5 rad, about 86 degrees
    const glm::vec3 forward = crate.GetTransform().Forward();
    // The angle about y, measured from +z towards +x. The expected 1.5 rad stays below pi, so
    // atan2 does not wrap around.
    EXPECT_NEAR(std::atan2(forward.x, forward.z), 6.0f * 0.25f, 0.05f);
}

TEST_F(RigidbodyTest, ConstraintsFreezeAxes) {
    Rigidbody& crate = MakeCrate(glm::vec3(0.0f, 5.0f, 0.0f));
    // Z is the one position axis left free: 3 m/s for half a second gives the 1.5 m checked below,
    // while the same push along x and y must have no effect.
    crate.SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionY |
                         RigidbodyConstraints::FreezeRotation);
    crate.AddForce(glm::vec3(3.0f, 3.0f, 3.0f), ForceMode::VelocityChange);
    crate.AddTorque(glm::vec3(5.0f), ForceMode::Impulse);
    scene.RunFrames(30);
    EXPECT_NEAR(PositionOf(crate).x, 0.0f, 1e-5f);
    EXPECT_NEAR(PositionOf(crate).y, 5.0f, 1e-5f); // gravity is frozen out too
    EXPECT_NEAR(PositionOf(crate).z, 1.5f, 1e-3f);
    EXPECT_EQ(crate.AngularVelocity(), glm::vec3(0.0f));

    crate.SetConstraints(RigidbodyConstraints::None);
    scene.RunFrames(30);
    // Half a second of free fall from 5 m ends near 3.7 m. Had the frozen y axis stored the upward
    // 3 m/s, the crate would be at about 5.2 m instead, so this also shows that no hidden velocity
    // was released.
    EXPECT_LT(PositionOf(crate).y, 4.0f);
}

TEST_F(RigidbodyTest, DragSlowsABodyDown) {
    Rigidbody& crate = MakeCrate(glm::vec3(0.0f), false);
    crate.SetDrag(1.0f);
    crate.SetVelocity(glm::vec3(10.0f, 0.0f, 0.0f));
    scene.RunFrames(60);
    // Drag 1 for one second leaves 10 / e = 3.68 m/s. Applying it in 60 discrete steps shifts that
    // by roughly 0.03, which the tolerance allows for.
    EXPECT_NEAR(crate.Velocity().x, 10.0f * std::exp(-1.0f), 0.05f);
}

TEST_F(RigidbodyTest, BodiesLandOnTheGroundUnlessTheirLayersIgnoreIt) {
    struct Case {
        const char* Name;
        bool HasFeet;      // a second collider on a child, below the body, on another layer
        bool IgnoreFeet;   // the ground ignores the layer of the feet
        bool IgnoreBody;   // the ground ignores the layer of the body's own collider
        float RestHeight;  // body origin at rest; below -1 means it fell through
    };
    // The boxes are 1 m high, so a hull on the ground has its origin at 0.5. The feet are centred
    // 1 m lower and their underside is 1.5 below the origin, hence 1.5 when they carry the body.
    const Case cases[] = {
        {"rests on its feet", true, false, false, 1.5f},
        {"feet pass through, rests on its hull", true, true, false, 0.5f},
        {"falls through", true, true, true, -100.0f},
        {"plain crate rests", false, false, false, 0.5f},
        {"plain crate falls through", false, false, true, -100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The ignore rules belong to the scene's world and outlive the objects. Without the reset,
        // "plain crate rests" would inherit the rules of "falls through" and drop.
        scene.GetSystem<PhysicsWorld>().LayerCollisions.Reset();
        GameObject& ground = MakeGround();
        // A body with its hull on its own object and feet on a child below it.
        GameObject& bot = MakeObject("Bot", glm::vec3(0.0f, 3.0f, 0.0f), Layers::Passenger);
        AddBox(bot);
        auto& rb = bot.AddComponent<Rigidbody>();
        // Keeps the body upright, so that its resting height depends on the colliders alone and
        // the feet stay straight below it.
        rb.SetConstraints(RigidbodyConstraints::FreezeRotation);
        GameObject& feet = MakeObject("Feet", glm::vec3(0.0f, 2.0f, 0.0f), Layers::WrongLuggage, &bot.GetTransform());
        if (c.HasFeet) AddBox(feet);
        if (c.IgnoreFeet) Physics::IgnoreLayerCollision(scene, Layers::Ground, Layers::WrongLuggage);
        if (c.IgnoreBody) Physics::IgnoreLayerCollision(scene, Layers::Ground, Layers::Passenger);

        // Falling from 3 m to a rest at 0.5 takes about 0.7 s; the remainder of the two seconds
        // lets the body settle. One that falls through is below -16 by then.
        scene.RunFrames(120);
        const float y = bot.GetTransform().Position().y;
        // The -100 in the table merely selects this branch; it is not a height to be reached.
        if (c.RestHeight < -1.0f) {
            EXPECT_LT(y, -1.0f);
        } else {
            EXPECT_NEAR(y, c.RestHeight, 0.03f);
            EXPECT_LT(glm::length(rb.Velocity()), 0.05f);
        }
        EXPECT_NEAR(feet.GetTransform().Position().y, y - 1.0f, 1e-4f); // the child went along
        scene.DestroyImmediate(bot);
        scene.DestroyImmediate(ground);
    }
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicBodies) {
    MakeGround();
    Rigidbody& crate = MakeCrate(glm::vec3(0.0f, 0.5f, 0.0f));
    GameObject& paddle = MakeBox("Paddle", glm::vec3(-3.0f, 0.5f, 0.0f), glm::vec3(1.0f, 1.0f, 3.0f));
    auto& kinematic = paddle.AddComponent<Rigidbody>();
    kinematic.SetIsKinematic(true);
    scene.RunFrames(10);
    for (int frame = 0; frame < 60; ++frame) {
        paddle.GetTransform().Translate(glm::vec3(0.05f, 0.0f, 0.0f));
        scene.RunFrame();
    }
    // The paddle went exactly where its transform said, gravity or not.
    EXPECT_NEAR(paddle.GetTransform().Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(paddle.GetTransform().Position().y, 0.5f, 1e-5f);
    // Moving the transform carries the paddle at 3 m/s, yet a kinematic body driven this way still
    // reports no velocity.
    EXPECT_EQ(kinematic.Velocity(), glm::vec3(0.0f));
    // The crate was shoved ahead of it.
    EXPECT_GT(PositionOf(crate).x, 0.9f);
}

TEST_F(RigidbodyTest, SettingTheTransformTeleportsADynamicBodyAndKeepsItsVelocity) {
    Rigidbody& crate = MakeCrate(glm::vec3(0.0f), false);
    crate.SetVelocity(glm::vec3(1.0f, 0.0f, 0.0f));
    scene.RunFrames(30);
    // The new position replaces the 0.5 m already travelled. The crate then covers another 0.5 m
    // from x = 0, so x ends at 0.5 and not at 1.
    crate.GetTransform().SetPosition(glm::vec3(0.0f, 5.0f, 0.0f));
    scene.RunFrames(30);
    EXPECT_NEAR(PositionOf(crate).x, 0.5f, 1e-3f);
    EXPECT_NEAR(PositionOf(crate).y, 5.0f, 1e-5f);
    EXPECT_NEAR(crate.Velocity().x, 1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, ALuggageLetGoByItsTweenFallsAndIsThrown) {
    MakeGround();
    GameObject& luggage = MakeObject("Luggage", glm::vec3(0.0f, 2.0f, 0.0f), Layers::RunnerLuggage);
    auto& box = AddBox(luggage);
    auto& capsule = luggage.AddComponent<CapsuleCollider>();
    // Both shapes sit on the object from the start, and enabling one or the other decides which
    // counts.
    capsule.SetEnabled(false);
    auto& rb = luggage.AddComponent<Rigidbody>();
    rb.SetIsKinematic(true);
    rb.SetUseGravity(false);
    // Carried by its tween for a while: kinematic, it stays where it is put.
    for (int frame = 0; frame < 20; ++frame) {
        luggage.GetTransform().Translate(glm::vec3(0.0f, 0.0f, 0.1f));
        scene.RunFrame();
    }
    EXPECT_NEAR(luggage.GetTransform().Position().y, 2.0f, 1e-5f);

    // Let go: dynamic, with gravity, the capsule instead of the box, thrown to the right.
    rb.SetIsKinematic(false);
    rb.SetUseGravity(true);
    box.SetEnabled(false);
    capsule.SetEnabled(true);
    EXPECT_EQ(rb.Velocity(), glm::vec3(0.0f)); // the tween's motion does not carry over
    rb.AddForce(glm::vec3(2.0f, 3.0f, 0.0f), ForceMode::Impulse);
    rb.AddTorque(glm::vec3(1.0f, 3.0f, -1.0f), ForceMode::Impulse);
    scene.RunFrames(20);
    EXPECT_GT(luggage.GetTransform().Position().x, 0.6f);
    scene.RunFrames(150);
    // It came down and lies on the ground (a 0.5 m radius capsule lies at least that high).
    EXPECT_GT(luggage.GetTransform().Position().y, 0.45f);
    EXPECT_LT(luggage.GetTransform().Position().y, 1.05f);
}

TEST_F(RigidbodyTest, ABodyThatLeavesTheWorldComesBackAtRest) {
    Rigidbody& crate = MakeCrate(glm::vec3(0.0f, 10.0f, 0.0f));
    scene.RunFrames(30);
    crate.GetGameObject().SetActive(false);
    // Taken after the deactivation; the exact comparison shows that an inactive body is not
    // stepped at all.
    const float y = PositionOf(crate).y;
    scene.RunFrames(30);
    EXPECT_EQ(PositionOf(crate).y, y);
    crate.GetGameObject().SetActive(true);
    EXPECT_EQ(crate.Velocity(), glm::vec3(0.0f));
    scene.RunFrames(1);
    // One step from rest gives -0.16 m/s. If the half second of falling before the deactivation
    // still counted, it would be about -5.
    EXPECT_NEAR(crate.Velocity().y, -9.81f / 60.0f, 1e-3f);
}

TEST_F(RigidbodyTest, CollidersJoiningOrLeavingABodyMoveWithItOrStay) {
    Rigidbody& cart = MakeCrate(glm::vec3(0.0f, 10.0f, 0.0f));
    GameObject& crate = MakeBox("Loose", glm::vec3(3.0f, 10.0f, 0.0f));  // static for now
    GameObject& late = MakeObject("Late", glm::vec3(-3.0f, 10.0f, 0.0f), Layers::Default, &cart.GetTransform());
    auto& lateBox = AddBox(late); // added after the body exists
    EXPECT_EQ(lateBox.AttachedRigidbody(), &cart);
    crate.GetTransform().SetParent(&cart.GetTransform()); // a static collider put into the cart
    scene.RunFrames(30);
    const float drop = 10.0f - PositionOf(cart).y;
    EXPECT_GT(drop, 1.0f);
    for (GameObject* go : {&crate, &late}) {
        EXPECT_NEAR(go->GetTransform().Position().y, PositionOf(cart).y, 1e-4f);
        // The ray asks the physics world, not the transform: it starts 5 m above the object and
        // must hit that very object, so the collider has to have moved along with the cart.
        const auto hit = Physics::Raycast(scene, go->GetTransform().Position() + glm::vec3(0, 5, 0), glm::vec3(0, -1, 0));
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(&hit->Collider->GetGameObject(), go);
    }
    // Taken out again it stays where it is, a static collider.
    crate.GetTransform().SetParent(nullptr);
    const float y = crate.GetTransform().Position().y;
    scene.RunFrames(10);
    EXPECT_EQ(crate.GetTransform().Position().y, y);
    EXPECT_EQ(crate.GetComponent<Collider>()->AttachedRigidbody(), nullptr);
    EXPECT_TRUE(Physics::Raycast(scene, glm::vec3(3.0f, y + 5.0f, 0.0f), glm::vec3(0, -1, 0), 6.0f).has_value());

    // Removing the body leaves its colliders behind as static ones.
    GameObject& cartObject = cart.GetGameObject();
    // This destroys the component, not its object. The cart reference is dead from here on, which
    // is why cartObject was fetched beforehand.
    scene.DestroyImmediate(cart);
    EXPECT_EQ(World().BodyCount(), 0u);
    // The cart's own box, the loose crate's and the late one's.
    EXPECT_EQ(World().ColliderCount(), 3u);
    const float cartY = cartObject.GetTransform().Position().y;
    scene.RunFrames(10);
    EXPECT_EQ(cartObject.GetTransform().Position().y, cartY);
    EXPECT_EQ(lateBox.AttachedRigidbody(), nullptr);
    EXPECT_EQ(HitObject(Physics::Raycast(scene, glm::vec3(-3.0f, cartY + 5.0f, 0.0f), glm::vec3(0, -1, 0))), &late);
}

TEST_F(RigidbodyTest, StepsFollowScaledTimeWithACapPerFrame) {
    struct Case {
        float TimeScale;
        float FixedStep;
        int MaxSteps;
        int ExpectedSteps; // over 12 frames
    };
    // Steps per frame are the scaled frame time divided by the fixed step, limited by the cap. A
    // quarter step wants 4 per frame, 48 in total, but a cap of 2 gives 24; time scale 10 wants 10
    // and gets 5, so 60. At scale 0.5 a step falls due every second frame.
    const Case cases[] = {
        {1.0f, Time::FixedDeltaTime, 5, 12},
        {0.0f, Time::FixedDeltaTime, 5, 0},
        {0.5f, Time::FixedDeltaTime, 5, 6},
        {0.25f, Time::FixedDeltaTime, 5, 3},
        {2.0f, Time::FixedDeltaTime, 5, 24},
        {1.0f, Time::FixedDeltaTime / 4.0f, 5, 48},
        {1.0f, Time::FixedDeltaTime / 4.0f, 2, 24},
        {10.0f, Time::FixedDeltaTime, 5, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.TimeScale);
        SCOPED_TRACE(c.MaxSteps);
        // A fresh scene per case, so no time left over from the previous case can add a step to
        // the count.
        Scene local;
        Time::Reset();
        Time::SetTimeScale(c.TimeScale);
        PhysicsWorld& world = local.GetSystem<PhysicsWorld>();
        world.FixedTimeStep = c.FixedStep;
        world.MaxStepsPerFrame = c.MaxSteps;
        GameObject& go = local.CreateGameObject("Crate");
        go.AddComponent<SphereCollider>();
        auto& rb = go.AddComponent<Rigidbody>();
        int steps = 0;
        for (int frame = 0; frame < 12; ++frame) {
            local.RunFrame();
            // The world reports the count for the latest frame, so it has to be added up after
            // every frame.
            steps += world.StepsLastFrame();
        }
        EXPECT_EQ(steps, c.ExpectedSteps);
        // Each step is one fixed step of gravity.
        EXPECT_NEAR(rb.Velocity().y, -9.81f * c.FixedStep * static_cast<float>(steps), 1e-3f);
    }
    // The time scale is global and would otherwise stay at 10 from the last case.
    Time::SetTimeScale(1.0f);
}

} // namespace
