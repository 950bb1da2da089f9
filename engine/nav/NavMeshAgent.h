#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/nav/NavPath.h"

namespace engine {

class NavigationSystem;

// How carefully an agent steers around other agents and walls: more samples of possible
// velocities cost more time per frame. None turns avoidance off (the agent still pushes
// and is pushed by others it overlaps).
enum class NavAvoidanceQuality { None, Low, Medium, Good, High };

// Walks its object over the scene's navigation mesh (see NavigationSystem). While enabled
// and active it is one agent of the crowd: given a destination it finds a path, follows it
// at up to Speed, steers around other agents, and writes its position (and, with
// UpdateRotation, its facing) to the transform each frame, before Update. Disabling the
// component or deactivating the object takes it out of the crowd and drops its path;
// enabling it again places it on the mesh at the point nearest to where its transform
// stands. An agent enabled before the mesh is built joins when it is built.
//
// The tuning fields may be changed at any time and apply from the next crowd step; a lower
// Speed also caps the current velocity at once.
class NavMeshAgent : public Component {
public:
    float Speed = 3.5f;            // top speed, m/s
    float Acceleration = 8.0f;     // m/s²
    float AngularSpeed = 360.0f;   // how fast it turns to face its velocity, degrees/s (0: at once)
    float Radius = 0.3f;           // for avoidance between agents
    float StoppingDistance = 0.0f; // it stops once the path left is this short
    bool UpdateRotation = true;    // turn the object to face where it walks
    NavAvoidanceQuality AvoidanceQuality = NavAvoidanceQuality::Good;

    // Asks for a path to the point of the mesh nearest `target`; the path is found during
    // the coming frames within the navigation budget (PathPending() until then), and the
    // agent keeps following its old path meanwhile. Asking again for the destination it is
    // already heading for changes nothing. False (and nothing changes) when the agent is
    // disabled or `target` is not near the mesh. An agent not on the mesh yet (before the
    // build, or waiting to be placed) keeps the request until it is placed.
    bool SetDestination(const glm::vec3& target);
    // The destination on the mesh (the requested point before the mesh is built); the
    // agent's own position when it has none.
    glm::vec3 Destination() const;

    // A stopped agent stands still at once and keeps its path; un-stopping resumes it.
    bool IsStopped() const { return mStopped; }
    void SetIsStopped(bool stopped);
    // Forgets the destination and the path; the agent stands.
    void ResetPath();
    // Moves the agent to the point of the mesh nearest `position`, dropping its path. False
    // (and nothing changes) when no mesh is near or the position is not finite. A disabled
    // agent only has its transform moved; it is placed on the mesh when enabled.
    bool Warp(const glm::vec3& position);

    glm::vec3 Velocity() const { return mVelocity; }
    // Along the path from here to its end, in metres: 0 without a path, infinity while a
    // search is pending.
    float RemainingDistance() const;
    // True while the agent has a path to its destination: following it, stopped on it or
    // standing at its end.
    bool HasPath() const { return mPathState == PathState::Following || mPathState == PathState::Arrived; }
    bool PathPending() const { return mPathState == PathState::Pending; }
    // Complete, Partial (the destination cannot be reached; the path ends at the closest
    // reachable point) or Invalid (no path).
    NavPathStatus PathStatus() const;
    // In the crowd, on the mesh.
    bool IsOnNavMesh() const { return mCrowdIndex >= 0; }
    // Under way but kept from moving by others for a while (standing in a crowd that
    // queues): it walks straight on, without sampling avoidance (see NavigationSystem).
    bool IsHeldUp() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;

    enum class PathState {
        None,      // no destination
        Pending,   // waiting for a path search
        Following, // walking the path (or stopped on it)
        Arrived,   // within StoppingDistance of the end; standing
    };
    enum class PlacementProblem { None, OffMesh, CrowdFull };

    NavigationSystem* System() const;

    // State kept by NavigationSystem.
    int mCrowdIndex = -1;
    bool mRegistered = false;
    PlacementProblem mPlacementProblem = PlacementProblem::None;
    bool mPlacementWarned = false; // one warning per enabling
    glm::vec3 mPlacementTriedAt{0.0f};
    PathState mPathState = PathState::None;
    bool mStopped = false;
    bool mHasDestination = false;
    bool mDestinationOnMesh = false; // false while waiting for the mesh to be built
    glm::vec3 mDestination{0.0f};
    std::uint32_t mRequestSerial = 0; // bumps with every new request; stale searches are dropped
    glm::vec3 mPathEnd{0.0f};         // where the current path ends (the destination, unless partial)
    bool mPathPartial = false;
    bool mPathTruncated = false; // too long for the crowd's corridor: asks again near its end
    glm::vec3 mVelocity{0.0f};
    glm::vec3 mWrittenPosition{0.0f}; // what the crowd last wrote to the transform
    // Parameters last given to the crowd; a difference sends them again.
    float mAppliedSpeed = -1.0f;
    float mAppliedAcceleration = -1.0f;
    float mAppliedRadius = -1.0f;
    NavAvoidanceQuality mAppliedQuality = NavAvoidanceQuality::None;
    bool mAppliedSteering = false;
    bool mAppliedHeldUp = false;
    float mHeldUpTime = 0.0f; // seconds under way while others keep it from moving
    mutable float mRemainingCache = 0.0f;
    mutable std::int64_t mRemainingFrame = -1;
};

} // namespace engine
