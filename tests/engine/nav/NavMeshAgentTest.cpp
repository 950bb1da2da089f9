/*
 * Follows a single NavMeshAgent through walking, stopping, being switched off, warped, moved by
 * hand and given goals it cannot reach. The fixture builds a floor with a wall; a test adds an
 * agent, sets a destination and runs frames until the agent has arrived or a limit passes. A
 * destination is first pending, then becomes a path, and an agent standing still with a path
 * counts as arrived. Switching off or warping drops the path, whereas stopping or moving the
 * transform keeps it. Several behaviours run over a range of parameters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "NavTestScene.h"
#include "engine/core/Log.h"
#include "tests/CaseName.h"

using namespace engine;
using navtest::FlatDistance;
using navtest::UseGameSteering;

namespace {

class NavMeshAgentTest : public navtest::NavSceneTest {
protected:
    void SetUp() override {
        NavSceneTest::SetUp();
        BuildFloorAndWall();
    }
};

class NavStoppingTest : public NavMeshAgentTest, public ::testing::WithParamInterface<float> {};

TEST_P(NavStoppingTest, WalksRoundTheWallAndStopsWithinStoppingDistance) {
    const float stopping = GetParam();
    NavMeshAgent& agent = AddAgent({-5, 0, 0});
    agent.StoppingDistance = stopping;
    const glm::vec3 goal(5, 0, 0);
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_TRUE(agent.PathPending());
    // The distance is unknown until the search finishes, and infinity keeps a check such as
    // "remaining below x" from passing too early.
    EXPECT_EQ(agent.RemainingDistance(), std::numeric_limits<float>::infinity());

    bool enteredWall = false;
    float topSpeed = 0.0f;
    // The wall and the speed are sampled during the walk, because the final state would not show a
    // brief cut through the wall or a burst of speed. A result above 900 means that it never
    // arrived.
    const int frames = RunUntilArrived(agent, 900, [&] {
        enteredWall = enteredWall || kWall.Contains(PositionOf(agent));
        topSpeed = std::max(topSpeed, glm::length(agent.Velocity()));
    });
    ASSERT_LE(frames, 900) << "never arrived; at " << PositionOf(agent).x << ", " << PositionOf(agent).z;
    EXPECT_FALSE(enteredWall);
    EXPECT_LE(topSpeed, agent.Speed + 0.01f);
    EXPECT_GT(topSpeed, agent.Speed * 0.9f);
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete);
    const float left = FlatDistance(PositionOf(agent), goal);
    // With a stopping distance of 2.5 the agent must end between 2.2 and 2.56 from the goal. For 0
    // the lower bound is negative and holds by itself.
    EXPECT_LE(left, stopping + 0.06f);
    EXPECT_GE(left, stopping - 0.3f); // it stopped there, it did not walk on to the goal

    // Standing: it stays where it stopped.
    const glm::vec3 stoppedAt = PositionOf(agent);
    scene.RunFrames(60);
    EXPECT_LT(glm::distance(PositionOf(agent), stoppedAt), 1e-3f);
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
}

INSTANTIATE_TEST_SUITE_P(Distances, NavStoppingTest, ::testing::Values(0.0f, 1.0f, 2.5f),
    [](const auto& info) { return "Stopping" + tests::NumberName(info.param); });

TEST_F(NavMeshAgentTest, IsStoppedFreezesItOnItsPathUntilReleased) {
    NavMeshAgent& agent = AddAgent({-5, 0, 0});
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    scene.RunFrames(40);
    ASSERT_GT(glm::length(agent.Velocity()), 1.0f);

    agent.SetIsStopped(true);
    EXPECT_TRUE(agent.IsStopped());
    // Velocity reads zero straight after the call, before another frame has run.
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
    const glm::vec3 frozenAt = PositionOf(agent);
    const float remaining = agent.RemainingDistance();
    scene.RunFrames(60);
    EXPECT_LT(glm::distance(PositionOf(agent), frozenAt), 1e-4f);
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
    EXPECT_TRUE(agent.HasPath());
    EXPECT_NEAR(agent.RemainingDistance(), remaining, 0.01f);
    // This shows that it was halted well short of the goal, so the comparison above was not
    // between two distances near zero.
    EXPECT_GT(remaining, 1.0f);

    agent.SetIsStopped(false);
    EXPECT_LE(RunUntilArrived(agent, 900), 900);
    EXPECT_LT(FlatDistance(PositionOf(agent), {5, 0, 0}), 0.1f);
}

// An agent leaves the crowd either when its own component is disabled or when its game object is
// made inactive; both must behave alike.
enum class SwitchOff { Component, Object };

struct PlacementCase {
    const char* Name;
    SwitchOff How;
    glm::vec3 OffMesh; // where it is warped while switched off
};

class NavPlacementTest : public NavMeshAgentTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(NavPlacementTest, ReEnabledAgentIsPlacedBackOnTheMesh) {
    const PlacementCase& c = GetParam();
    NavMeshAgent& agent = AddAgent({-5, 0, 3});
    ASSERT_TRUE(agent.SetDestination({-5, 0, -3}));
    scene.RunFrames(10);
    ASSERT_TRUE(agent.IsOnNavMesh());
    ASSERT_EQ(nav.AgentCount(), 1);

    auto setOn = [&](bool on) {
        if (c.How == SwitchOff::Component)
            agent.SetEnabled(on);
        else
            agent.GetGameObject().SetActive(on);
    };
    setOn(false);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_EQ(nav.AgentCount(), 0);
    EXPECT_FALSE(agent.HasPath());
    // Warp succeeds here even though the point is off the mesh, because a switched-off agent is
    // not placed on the mesh until it is switched on again.
    EXPECT_TRUE(agent.Warp(c.OffMesh));
    EXPECT_EQ(PositionOf(agent), c.OffMesh); // switched off, only the transform moves
    scene.RunFrames(5);
    EXPECT_EQ(PositionOf(agent), c.OffMesh);

    setOn(true);
    ASSERT_TRUE(agent.IsOnNavMesh());
    EXPECT_EQ(nav.AgentCount(), 1);
    const glm::vec3 placed = PositionOf(agent);
    EXPECT_NE(placed, c.OffMesh);
    // Sampling within 0.01 of the new position finds mesh only if the agent really stands on it.
    const auto onMesh = nav.SamplePosition(placed, 0.01f);
    ASSERT_TRUE(onMesh.has_value());
    EXPECT_LT(glm::distance(*onMesh, placed), 0.01f);
    // The flat distance leaves out height, so the case 1.5 above the floor is judged by its
    // sideways shift alone.
    EXPECT_LT(FlatDistance(placed, c.OffMesh), 1.0f); // the nearest place, not anywhere
    EXPECT_FALSE(kWall.Contains(placed));

    // And it walks from there.
    ASSERT_TRUE(agent.SetDestination({-5, 0, -3}));
    EXPECT_LE(RunUntilArrived(agent, 900), 900);
}

INSTANTIATE_TEST_SUITE_P(Cases, NavPlacementTest,
    ::testing::Values(PlacementCase{"AboveFloorComponent", SwitchOff::Component, {3, 1.5f, 2}},
        PlacementCase{"InsideWallComponent", SwitchOff::Component, {0, 0, 1}},
        PlacementCase{"PastEdgeObject", SwitchOff::Object, {10.3f, 0, -3}},
        PlacementCase{"InsideWallObject", SwitchOff::Object, {0.1f, 0.5f, -2}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(NavMeshAgentTest, WarpOfAnEnabledAgent) {
    NavMeshAgent& agent = AddAgent({-5, 0, 3});
    ASSERT_TRUE(agent.SetDestination({5, 0, 3}));
    scene.RunFrames(10);

    LogCapture quiet;
    const glm::vec3 before = PositionOf(agent);
    // A refused warp must leave both the position and the current order intact. Whether the search
    // has finished by now does not matter, so the check below accepts a path or a pending one.
    EXPECT_FALSE(agent.Warp({60, 0, 60})); // no mesh there: nothing changes
    EXPECT_EQ(PositionOf(agent), before);
    EXPECT_TRUE(agent.HasPath() || agent.PathPending());

    // An accepted warp brings the agent down from 0.5 to the mesh and forgets its destination.
    // Callers that want it to walk on must set a new one.
    EXPECT_TRUE(agent.Warp({6, 0.5f, -6}));
    EXPECT_LT(FlatDistance(PositionOf(agent), {6, 0, -6}), 0.01f);
    EXPECT_NEAR(PositionOf(agent).y, 0.0f, 0.15f);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_FALSE(agent.PathPending());
    scene.RunFrames(30);
    EXPECT_LT(FlatDistance(PositionOf(agent), {6, 0, -6}), 0.01f); // no destination: stands
}

TEST_F(NavMeshAgentTest, AgentEnabledBeforeTheMeshJoinsWhenItIsBuilt) {
    Scene late;
    auto& lateNav = late.GetSystem<NavigationSystem>();
    UseGameSteering(lateNav);
    GameObject& floor = late.CreateGameObject("Floor");
    floor.GetTransform().SetPosition({0, -0.1f, 0});
    floor.AddComponent<NavMeshSource>().SetBox({0, 0, 0}, {20, 0.2f, 20});
    GameObject& walker = late.CreateGameObject("Walker");
    walker.GetTransform().SetPosition({4, 0.7f, 4});
    auto& agent = walker.AddComponent<NavMeshAgent>();
    // Without a mesh the destination is accepted and kept as pending. The agent stays where it was
    // put, still 0.7 above the floor, until there is something to stand on.
    EXPECT_TRUE(agent.SetDestination({-4, 0, -4}));
    EXPECT_TRUE(agent.PathPending());
    late.RunFrames(5);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_EQ(walker.GetTransform().Position(), glm::vec3(4, 0.7f, 4));

    // Build itself places the waiting agent: no frame runs between this call and the checks that
    // follow.
    ASSERT_TRUE(lateNav.Build());
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_NEAR(walker.GetTransform().Position().y, 0.0f, 0.15f);
    int frames = 0;
    // Arrival means standing still with a path; without HasPath the loop would end at once, as the
    // agent has not moved yet.
    while (frames < 600 && !(agent.HasPath() && agent.Velocity() == glm::vec3(0.0f))) {
        late.RunFrames(1);
        ++frames;
    }
    EXPECT_LT(FlatDistance(walker.GetTransform().Position(), {-4, 0, -4}), 0.1f);
}

TEST_F(NavMeshAgentTest, LowerSpeedTakesEffectAtOnce) {
    NavMeshAgent& agent = AddAgent({-8, 0, -8});
    agent.Speed = 4.0f;
    ASSERT_TRUE(agent.SetDestination({8, 0, -8}));
    scene.RunFrames(60);
    ASSERT_GT(glm::length(agent.Velocity()), 3.9f);

    agent.Speed = 0.5f;
    const glm::vec3 before = PositionOf(agent);
    scene.RunFrames(1);
    // One frame lasts 1/60 s, so 0.5 m/s allows about 0.0083 m. An agent that only braked
    // gradually from 4 m/s would cover nearly 0.067 m in this frame and fail.
    EXPECT_LE(glm::distance(PositionOf(agent), before), 0.5f / 60.0f + 1e-4f);
    EXPECT_LE(glm::length(agent.Velocity()), 0.5f + 1e-4f);

    agent.Speed = 2.0f; // and back up, within its acceleration
    scene.RunFrames(60);
    EXPECT_NEAR(glm::length(agent.Velocity()), 2.0f, 0.05f);
}

class NavRotationTest : public NavMeshAgentTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NavRotationTest, FacesWhereItWalksWhenUpdateRotationIsOn) {
    const bool update = GetParam();
    NavMeshAgent& agent = AddAgent({-8, 0, -8});
    agent.UpdateRotation = update;
    // At a yaw of 200 degrees the agent faces well away from +x, so it cannot pass the facing
    // check without turning.
    agent.GetTransform().SetEulerAngles({0, 200, 0});
    const glm::quat initial = agent.GetTransform().Rotation();
    ASSERT_TRUE(agent.SetDestination({8, 0, -8})); // along +x
    scene.RunFrames(60);
    const glm::vec3 forward = agent.GetTransform().Forward();
    if (update) {
        EXPECT_GT(glm::dot(forward, glm::vec3(1, 0, 0)), 0.99f);
        EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
    } else {
        // A quaternion and its negative describe the same rotation, hence the absolute value; a
        // dot product near 1 means that the rotation did not change.
        EXPECT_GT(std::abs(glm::dot(agent.GetTransform().Rotation(), initial)), 1.0f - 1e-6f);
    }
}

INSTANTIATE_TEST_SUITE_P(Flag, NavRotationTest, ::testing::Bool(),
    [](const auto& info) { return std::string(info.param ? "UpdateRotationOn" : "UpdateRotationOff"); });

TEST_F(NavMeshAgentTest, AgentMovedByGameCodeCarriesOnFromThere) {
    NavMeshAgent& agent = AddAgent({-8, 0, -8});
    ASSERT_TRUE(agent.SetDestination({8, 0, -8}));
    scene.RunFrames(30);
    // The transform is set directly instead of through Warp, so the destination stays. The agent
    // must accept the new place rather than snap back, and the 0.2 leaves room for the step it
    // takes in that frame.
    agent.GetTransform().SetPosition({4, 0, -7});
    scene.RunFrames(1);
    EXPECT_LT(FlatDistance(PositionOf(agent), {4, 0, -7}), 0.2f);
    // About 4.1 m remain from (4, -7) to (8, -8), so 300 frames are enough.
    EXPECT_LE(RunUntilArrived(agent, 300), 300);
    EXPECT_LT(FlatDistance(PositionOf(agent), {8, 0, -8}), 0.1f);
}

TEST_F(NavMeshAgentTest, UnreachableDestinationEndsAtTheClosestReachablePoint) {
    // The island spans x from 35 to 45, apart from the main floor. The mesh has to be built again
    // to include it, before the agent is added.
    AddBox("Island", {40, -0.1f, 0}, {10, 0.2f, 10}, true); // a floor nobody can walk to
    ASSERT_TRUE(nav.Build());
    NavMeshAgent& agent = AddAgent({5, 0, 0});
    // The goal is accepted because there is mesh at that point, even though no route leads there.
    // That the route falls short shows only later, as a Partial path status.
    ASSERT_TRUE(agent.SetDestination({40, 0, 0}));
    EXPECT_LE(RunUntilArrived(agent, 600), 600);
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Partial);
    // The mesh ends a little inside the floor's edge, so the agent stops just short of kFloorHalf.
    EXPECT_GT(PositionOf(agent).x, kFloorHalf - 0.6f); // at the floor's far edge
    EXPECT_LT(PositionOf(agent).x, kFloorHalf);
}

class NavWallsideTest : public NavMeshAgentTest, public ::testing::WithParamInterface<float> {};

// A destination against a wall (a unit's entry point by a counter): avoidance must not hold
// the agent off it, whatever the prediction time.
TEST_P(NavWallsideTest, ArrivesAtADestinationAgainstAWall) {
    nav.Settings.AvoidancePredictionTime = GetParam();
    NavMeshAgent& agent = AddAgent({-5, 0, 1});
    ASSERT_TRUE(agent.SetDestination({-0.2f, 0, 0})); // the wall's face: the mesh ends 0.4 before it
    ASSERT_LE(RunUntilArrived(agent, 600), 600);
    // The distance is taken to the agent's own Destination, since the requested point lies off the
    // mesh. With the mesh ending 0.4 before the wall's face at -0.2, the agent should stand near x
    // = -0.6, which the next check bounds.
    EXPECT_LT(FlatDistance(PositionOf(agent), agent.Destination()), 0.06f);
    EXPECT_LT(PositionOf(agent).x, -0.5f);
}

INSTANTIATE_TEST_SUITE_P(Horizons, NavWallsideTest, ::testing::Values(0.5f, 2.0f, 5.0f),
    [](const auto& info) { return "Prediction" + tests::NumberName(info.param); });

TEST_F(NavMeshAgentTest, RefusedDestinations) {
    NavMeshAgent& agent = AddAgent({-5, 0, 3});
    EXPECT_FALSE(agent.SetDestination({60, 0, 60})); // not near the mesh
    EXPECT_FALSE(agent.PathPending());
    EXPECT_FALSE(agent.HasPath());

    // Comparisons with NaN are false, so a plain "too far away" test would let it through. Each
    // entry point that takes a position is therefore tried with it.
    const float nan = std::nanf("");
    EXPECT_FALSE(agent.SetDestination({nan, 0, 0}));
    EXPECT_FALSE(agent.Warp({0, nan, 0}));
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_FALSE(nav.SamplePosition({nan, 0, 0}, 1.0f).has_value());
    EXPECT_EQ(nav.CalculatePath({-5, 0, 3}, {0, 0, nan}).Status, NavPathStatus::Invalid);

    // A switched-off agent takes a warp without looking for mesh, so NaN has to be refused on this
    // path too or it would end up in the transform.
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.Warp({nan, 0, 0}));
    EXPECT_TRUE(std::isfinite(PositionOf(agent).x));
    LogCapture log;
    // The goal itself is an ordinary one on the floor; it is refused, with a logged message,
    // because the agent is switched off.
    EXPECT_FALSE(agent.SetDestination({-5, 0, -3}));
    EXPECT_TRUE(log.Contains("\"Walker\": SetDestination needs an enabled, active agent"));
}

TEST_F(NavMeshAgentTest, ResetPathStandsTheAgentStill) {
    NavMeshAgent& agent = AddAgent({-8, 0, -8});
    ASSERT_TRUE(agent.SetDestination({8, 0, -8}));
    scene.RunFrames(30);
    agent.ResetPath();
    EXPECT_FALSE(agent.HasPath());
    // With no path the remaining distance is 0, unlike the infinity of a pending search, so code
    // that waits for arrival should look at HasPath too.
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    const glm::vec3 at = PositionOf(agent);
    scene.RunFrames(30);
    EXPECT_LT(glm::distance(PositionOf(agent), at), 1e-3f);
    // Without an order the agent reports its own position as its destination.
    EXPECT_EQ(agent.Destination(), PositionOf(agent));
}

} // namespace
