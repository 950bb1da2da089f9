#pragma once
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"
#include "engine/nav/NavPath.h"
#include "engine/nav/NavigationSettings.h"

namespace engine {

class Scene;
class NavMeshAgent;

// The navigation of one scene (get it with scene.GetSystem<engine::NavigationSystem>()):
// one navigation mesh built with Recast from the scene's NavMeshSource components, path
// queries on it, and the crowd (DetourCrowd) that moves every enabled NavMeshAgent.
//
// Frame. At FrameStage::PreUpdate (after physics, before Update) the system runs one crowd
// step of the frame's scaled delta time (none while the time scale is 0):
//   1. applies the crowd steering of Settings: AvoidancePredictionTime becomes the horizon
//      of the crowd's obstacle avoidance (how many seconds ahead an agent looks for collisions
//      with others; Detour's horizTime) and MaxPathIterationsPerFrame the path budget;
//   2. places agents waiting for the mesh, follows transforms that game code moved
//      (the agent continues from the new point) and hands changed agent fields to the crowd;
//   3. runs queued path searches, oldest request first, until the frame's budget of
//      search iterations (polygons expanded) is spent; an unfinished search resumes next
//      frame. Detour's crowd has a fixed budget of its own, so the system does its own
//      searches and hands each finished path to the agent's corridor;
//   4. steps the crowd: steering, avoidance, collisions between agents, movement along
//      the mesh. Only agents under way sample avoidance velocities (standing ones are
//      pushed aside by those that bump into them), and not on their last straight stretch
//      (by 2 radii of the end), where avoiding the walls would hold them off an end by a wall,
//      nor while they are held up: an agent under way that has moved at less than a quarter
//      of its Speed for HeldUpSeconds (others stand in its way, as in a queue) walks straight
//      on, pushing and pushed, without avoidance or path shortcuts, until it moves at half
//      its Speed again;
//   5. stops agents whose path left is within their StoppingDistance (at least 5 cm) and
//      writes positions and facings to the transforms.
// Queries (SamplePosition, CalculatePath) answer at once and do not count against the budget.
// The crowd (Settings.MaxAgents, 1024 by default) holds each path in a corridor of 256
// polygons; a longer path is followed in pieces, the next searched near the end of the last.
class NavigationSystem : public SceneSystem {
public:
    explicit NavigationSystem(Scene& scene);
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    // Read by Build(); the crowd steering fields by every step.
    NavigationSettings Settings;

    // Builds the mesh from every active, enabled NavMeshSource of the scene and places the
    // enabled agents on it (agents that had a destination search for a path again). On
    // failure the error is logged, the previous mesh (if any) stays, and it returns false.
    bool Build();
    bool IsBuilt() const;
    int PolygonCount() const;

    // The point of the mesh nearest `point`, if one lies within `maxDistance`.
    std::optional<glm::vec3> SamplePosition(const glm::vec3& point, float maxDistance) const;
    // A path between the points of the mesh nearest `from` and `to` (searched within
    // Settings.PlacementHalfExtents of them).
    NavPath CalculatePath(const glm::vec3& from, const glm::vec3& to) const;

    // Values applied by the last crowd step (before the first step: those of Settings).
    float AvoidancePredictionTime() const; // as Detour holds it
    int MaxPathIterationsPerFrame() const { return mPathBudget; }
    // Search iterations spent by the last step.
    int PathIterationsLastFrame() const { return mPathIterationsLastFrame; }

    static constexpr float HeldUpSeconds = 0.5f;

    int AgentCount() const;    // agents in the crowd
    int CrowdCapacity() const; // agents the crowd can hold (0 before the first build)

    void RunStage(FrameStage stage) override;
    // One crowd step of `deltaTime` seconds (RunStage calls it at PreUpdate).
    void Step(float deltaTime);

private:
    friend class NavMeshAgent;
    struct Backend;

    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    bool RequestDestination(NavMeshAgent& agent, const glm::vec3& target);
    bool WarpAgent(NavMeshAgent& agent, const glm::vec3& position);
    void StopAgent(NavMeshAgent& agent, bool stopped);
    void ResetAgentPath(NavMeshAgent& agent);
    float RemainingDistance(const NavMeshAgent& agent) const;

    bool Place(NavMeshAgent& agent);
    void RemoveFromCrowd(NavMeshAgent& agent);
    void Enqueue(NavMeshAgent& agent);
    void ApplySteeringSettings();
    void SyncAgent(NavMeshAgent& agent, bool force);
    void RunPathSearches();
    void FinishAgent(NavMeshAgent& agent, float deltaTime);

    Scene& mScene;
    std::unique_ptr<Backend> mBackend;
    std::vector<Ref<NavMeshAgent>> mAgents; // enabled agents, in the crowd or waiting to join
    int mPathBudget = 0;
    int mPathIterationsLastFrame = 0;
};

} // namespace engine
