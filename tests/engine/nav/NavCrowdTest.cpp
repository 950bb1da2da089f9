/*
 * Tests many agents sharing one navigation system: avoidance, the limit on crowd size, the
 * per-frame budget for path searches and stepping in scaled time. Most tests follow the same path:
 * build a mesh, add agents, set destinations, run frames and then read the agents and the system's
 * counters. The fixture supplies a scene with a floor and a wall, while tests that need another
 * floor or crowd limit build a scene of their own. Settings are changed on the navigation system
 * before the frames that should obey them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "NavTestScene.h"
#include "engine/core/Log.h"
#include "tests/CaseName.h"

using namespace engine;
using navtest::FlatDistance;
using navtest::UseGameSteering;

namespace {

class NavCrowdTest : public navtest::NavSceneTest {
protected:
    void SetUp() override {
        // The base set-up runs first, before the floor and wall are built into its scene.
        NavSceneTest::SetUp();
        BuildFloorAndWall();
    }
};

struct EncounterCase {
    const char* Name;
    glm::vec3 FromA, ToA, FromB, ToB;
};

class NavEncounterTest : public NavCrowdTest, public ::testing::WithParamInterface<EncounterCase> {};

// Two agents whose straight lines meet: avoidance keeps them apart and both still arrive.
TEST_P(NavEncounterTest, AgentsAvoidEachOtherAndBothArrive) {
    const EncounterCase& c = GetParam();
    NavMeshAgent& a = AddAgent(c.FromA, "A");
    NavMeshAgent& b = AddAgent(c.FromB, "B");
    b.Radius = 0.4f;
    ASSERT_TRUE(a.SetDestination(c.ToA));
    ASSERT_TRUE(b.SetDestination(c.ToB));
    float closest = 1e9f;
    bool arrived = false;
    for (int frame = 0; frame < 900 && !arrived; ++frame) {
        scene.RunFrames(1);
        closest = std::min(closest, FlatDistance(PositionOf(a), PositionOf(b)));
        // Zero velocity alone would also hold before the searches finish, when nobody has started
        // walking. Asking for a path as well makes it mean arrival. Both agents must stand in the
        // same frame, within 900 frames.
        arrived = a.Velocity() == glm::vec3(0.0f) && b.Velocity() == glm::vec3(0.0f) && a.HasPath() && b.HasPath();
    }
    EXPECT_TRUE(arrived);
    // Agents may brush a little: up to a fifth of the summed radii is allowed as overlap.
    EXPECT_GT(closest, 0.8f * (a.Radius + b.Radius));
    EXPECT_LT(FlatDistance(PositionOf(a), c.ToA), 0.1f);
    EXPECT_LT(FlatDistance(PositionOf(b), c.ToB), 0.1f);
}

// In HeadOn each agent's goal is the other's start. In Crossing the lines meet at (5.5, -7), which
// is 2.5 from both starts, so agents setting off together would reach it at the same time.
INSTANTIATE_TEST_SUITE_P(Ways, NavEncounterTest,
    ::testing::Values(EncounterCase{"HeadOn", {-6, 0, -7.5f}, {6, 0, -7.5f}, {6, 0, -7.5f}, {-6, 0, -7.5f}},
        EncounterCase{"Crossing", {3, 0, -7}, {8.5f, 0, -7}, {5.5f, 0, -9.5f}, {5.5f, 0, -4}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(NavCrowdTest, AThousandAgentsFitTheCrowd) {
    Scene big;
    auto& bigNav = big.GetSystem<NavigationSystem>();
    UseGameSteering(bigNav);
    GameObject& floor = big.CreateGameObject("Floor");
    floor.GetTransform().SetPosition({0, -0.1f, 0});
    floor.AddComponent<NavMeshSource>().SetBox({0, 0, 0}, {60, 0.2f, 60});
    ASSERT_TRUE(bigNav.Build());
    EXPECT_GE(bigNav.CrowdCapacity(), 1000);

    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 1000; ++i) {
        GameObject& go = big.CreateGameObject("Passenger");
        // The grid has 32 columns, 1.75 apart, filled row by row: i % 32 is the column and the
        // integer division i / 32 the row. Both run up to 31, so positions reach from -28 to -28 +
        // 54.25 = 26.25 and stay on the floor.
        go.GetTransform().SetPosition({-28.0f + 1.75f * (i % 32), 0, -28.0f + 1.75f * (i / 32)});
        agents.push_back(&go.AddComponent<NavMeshAgent>());
    }
    EXPECT_EQ(bigNav.AgentCount(), 1000);
    for (NavMeshAgent* agent : agents) {
        ASSERT_TRUE(agent->IsOnNavMesh());
        const glm::vec3 p = agent->GetTransform().Position();
        // Each goal is the start mirrored through the centre, which sends the whole crowd through
        // the middle.
        ASSERT_TRUE(agent->SetDestination({-p.x, 0, -p.z}));
    }
    big.RunFrames(10);
    int walking = 0;
    for (NavMeshAgent* agent : agents) walking += agent->HasPath() ? 1 : 0;
    EXPECT_EQ(walking, 1000);
    EXPECT_EQ(bigNav.AgentCount(), 1000);
}

TEST_F(NavCrowdTest, FullCrowdLetsAWaitingAgentInWhenAPlaceFrees) {
    Scene small;
    auto& smallNav = small.GetSystem<NavigationSystem>();
    UseGameSteering(smallNav);
    smallNav.Settings.MaxAgents = 3;
    GameObject& floor = small.CreateGameObject("Floor");
    floor.AddComponent<NavMeshSource>().SetBox({0, -0.1f, 0}, {20, 0.2f, 20});
    ASSERT_TRUE(smallNav.Build());
    std::vector<NavMeshAgent*> agents;
    // Four agents compete for three places, so the last one, Agent3, has to wait.
    for (int i = 0; i < 4; ++i) {
        GameObject& go = small.CreateGameObject("Agent" + std::to_string(i));
        go.GetTransform().SetPosition({-6.0f + 3.0f * i, 0, 0});
        agents.push_back(&go.AddComponent<NavMeshAgent>());
    }
    LogCapture log;
    small.RunFrames(2);
    EXPECT_EQ(smallNav.AgentCount(), 3);
    EXPECT_FALSE(agents[3]->IsOnNavMesh());
    EXPECT_EQ(log.Warnings().size(), 1u); // said once, not every frame
    EXPECT_TRUE(log.Contains("Navigation crowd is full (3 agents); NavMeshAgent \"Agent3\" waits"));

    // Switching an agent off gives up its place, and the waiting one is let in during the next
    // frame without being asked again. The count is still 3 because one left and one joined.
    agents[0]->SetEnabled(false);
    small.RunFrames(1);
    EXPECT_TRUE(agents[3]->IsOnNavMesh());
    EXPECT_EQ(smallNav.AgentCount(), 3);
}

class NavBudgetTest : public NavCrowdTest, public ::testing::WithParamInterface<int> {};

// The path budget of the settings bounds the search work of every frame; a search that
// needs more runs on over the next frames.
TEST_P(NavBudgetTest, PathSearchesKeepToTheFrameBudget) {
    const int budget = GetParam();
    nav.Settings.MaxPathIterationsPerFrame = budget;
    NavMeshAgent& agent = AddAgent({-5, 0, -3});
    ASSERT_TRUE(agent.SetDestination({5, 0, 3}));
    int frames = 0;
    // The cap of 100 frames keeps a search that never finishes from hanging the test; HasPath
    // below then fails instead.
    while (agent.PathPending() && frames < 100) {
        scene.RunFrames(1);
        ++frames;
        EXPECT_EQ(nav.MaxPathIterationsPerFrame(), budget);
        EXPECT_LE(nav.PathIterationsLastFrame(), budget);
    }
    ASSERT_TRUE(agent.HasPath());
    // The large budget must finish the search in one frame. With one iteration per frame it has to
    // spread over more than two, which shows that the limit really cuts the work.
    if (budget >= 5000)
        EXPECT_EQ(frames, 1);
    else
        EXPECT_GT(frames, 2);
    EXPECT_LE(RunUntilArrived(agent, 900), 900);
}

INSTANTIATE_TEST_SUITE_P(Budgets, NavBudgetTest, ::testing::Values(1, 5000),
    [](const auto& info) { return "Iterations" + std::to_string(info.param); });

TEST_F(NavCrowdTest, AgentDestroyedDuringItsSearchFreesTheQueue) {
    // One iteration per frame keeps the first search unfinished while the second agent is waiting
    // for its own.
    nav.Settings.MaxPathIterationsPerFrame = 1;
    NavMeshAgent& first = AddAgent({-5, 0, -3}, "First");
    NavMeshAgent& second = AddAgent({-5, 0, 3}, "Second");
    ASSERT_TRUE(first.SetDestination({5, 0, 3}));
    ASSERT_TRUE(second.SetDestination({5, 0, -3}));
    scene.RunFrames(2); // the first search has started
    ASSERT_TRUE(first.PathPending());
    // The agent is destroyed at once, so the reference first must not be used after this. Its
    // unfinished search must not block the second agent.
    scene.DestroyImmediate(first.GetGameObject());
    EXPECT_EQ(nav.AgentCount(), 1);
    int frames = 0;
    while (second.PathPending() && frames++ < 100) scene.RunFrames(1);
    EXPECT_TRUE(second.HasPath());
}

TEST_F(NavCrowdTest, AvoidanceHorizonFollowsTheSettings) {
    for (float horizon : {0.5f, 1.25f, 2.0f}) {
        nav.Settings.AvoidancePredictionTime = horizon;
        // The new value is read back after a frame, since that is when the settings reach the
        // crowd.
        scene.RunFrames(1);
        EXPECT_FLOAT_EQ(nav.AvoidancePredictionTime(), horizon);
    }
}

// Distance one agent walks on an open floor in `frames` frames at `timeScale`, from the
// first frame of its walk on.
float WalkedDistance(float timeScale, int frames) {
    Scene scene;
    GameObject& floor = scene.CreateGameObject("Floor");
    floor.AddComponent<NavMeshSource>().SetBox({0, -0.1f, 0}, {20, 0.2f, 20});
    auto& nav = scene.GetSystem<NavigationSystem>();
    UseGameSteering(nav);
    // A negative distance cannot come from a walk, so a failed build makes the comparisons in the
    // test fail.
    if (!nav.Build()) return -1.0f;
    GameObject& walker = scene.CreateGameObject("Walker");
    walker.GetTransform().SetPosition({-8, 0, 0});
    auto& agent = walker.AddComponent<NavMeshAgent>();
    agent.SetDestination({8, 0, 0});
    // Time stands still while the path is searched, so the counted frames all go to walking.
    // Otherwise the search would use up a different share of game time at each scale. The scale is
    // global and must be put back to 1 before returning.
    Time::SetTimeScale(0.0f);
    scene.RunFrames(1); // the path is found even while time stands still
    Time::SetTimeScale(timeScale);
    scene.RunFrames(frames);
    Time::SetTimeScale(1.0f);
    return FlatDistance(walker.GetTransform().Position(), {-8, 0, 0});
}

// The crowd steps in scaled time: the same game time walks the same way, whatever the
// scale, and a time scale of 0 stands everyone still.
TEST_F(NavCrowdTest, CrowdStepsInScaledTime) {
    // Half a second from standing, accelerating at 8 m/s² to 3.5 m/s: about 0.98 m.
    const float normal = WalkedDistance(1.0f, 30);
    // Reaching 3.5 m/s takes 3.5 / 8 = 0.4375 s and covers 0.766 m; the remaining 0.0625 s at full
    // speed adds 0.219 m, together 0.984 m. The scaled runs below cover the same half second, as
    // 60 * 0.5 and 120 * 0.25 both equal 30 frames.
    EXPECT_NEAR(normal, 0.98f, 0.05f);
    EXPECT_NEAR(WalkedDistance(0.5f, 60), normal, 0.03f);
    EXPECT_NEAR(WalkedDistance(0.25f, 120), normal, 0.03f);
    EXPECT_EQ(WalkedDistance(0.0f, 60), 0.0f);
}

} // namespace
