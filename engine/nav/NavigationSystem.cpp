/*
 * Builds the navigation mesh, answers path queries on it and walks agents over it with a Detour
 * crowd. Build swaps in mesh, queries and crowd together, then places the registered agents again.
 * The PreUpdate step places waiting or moved agents, spends a limited number of iterations on
 * queued path searches, advances the crowd and writes the results to the transforms. Requests
 * carry the agent's serial, so a newer order makes older ones stale without searching the queue.
 * An agent whose mCrowdIndex is negative has no place in the crowd.
 */
#include "engine/nav/NavigationSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/RingQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshSource.h"

namespace engine {

namespace {

// The crowd gives every agent a path corridor of 256 polygons; longer paths are handed
// over in pieces.
constexpr int kCorridorPolys = 256;
constexpr int kQueryPolys = 1024;  // polygons of a CalculatePath answer
constexpr int kQueryNodes = 4096;  // search nodes of each query object
constexpr int kMaxCrowdAgents = 16384;
// An agent within this distance of its path's end has arrived, whatever its StoppingDistance.
constexpr float kArrivalDistance = 0.05f;
// Slower than this, an agent keeps its facing (no turning on the spot while jostled).
constexpr float kTurnMinSpeed = 0.1f;
// A transform further than this from where the crowd put it was moved by game code.
constexpr float kTeleportDistanceSq = 1e-6f;

// Avoidance sampling per quality (Detour's adaptive sampler: directions, rings, refinement).
struct AvoidancePreset {
    unsigned char Divisions, Rings, Depth;
};
// Entry i becomes the crowd's avoidance parameters i. SyncAgent picks one as AvoidanceQuality
// minus 1, so the order here must follow the values of that enum; None never gets as far as that
// subtraction.
constexpr AvoidancePreset kAvoidancePresets[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};

// Detour's objects come from its own allocator, so they have to go back through its free functions
// and not through delete.
struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
void FreeNavMesh(dtNavMesh* mesh) { dtFreeNavMesh(mesh); }

glm::vec3 ToVec(const float* v) { return {v[0], v[1], v[2]}; }
bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Clears the actual, the planned and the desired velocity together. Detour accelerates vel towards
// nvel, so clearing vel alone could leave the agent a speed to pick up again.
void Halt(dtCrowdAgent& ag) {
    dtVset(ag.vel, 0, 0, 0);
    dtVset(ag.nvel, 0, 0, 0);
    dtVset(ag.dvel, 0, 0, 0);
}

// Shortens the vector in place and keeps its direction: (3, 0, 4) has length 5, so a cap of 2
// scales it by 0.4 to (1.2, 0, 1.6). A cap of 0 gives the zero vector.
void CapSpeed(float* v, float maxSpeed) {
    const float len = dtVlen(v);
    if (len > maxSpeed) dtVscale(v, v, len > 0.0f ? maxSpeed / len : 0.0f);
}

std::string AgentName(const NavMeshAgent& agent) { return "\"" + agent.GetGameObject().Name() + "\""; }

} // namespace

struct NavigationSystem::Backend {
    // Serial is the agent's mRequestSerial at the time of queueing. Once the two differ, the
    // request is stale and is dropped when its turn comes.
    struct Request {
        Ref<NavMeshAgent> Agent;
        std::uint32_t Serial = 0;
    };
    // The one search that may be under way, kept between frames. EndRef and EndPos are fixed when
    // it starts and later tell whether the path found really reaches the goal.
    struct Search {
        Ref<NavMeshAgent> Agent;
        std::uint32_t Serial = 0;
        dtPolyRef EndRef = 0;
        float EndPos[3] = {0, 0, 0};
        bool Running = false;
    };

    // Declared so that the crowd and the queries go before the mesh they point into.
    NavMeshBuilder::MeshPtr Mesh{nullptr, FreeNavMesh};
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> Query;  // immediate queries
    // A sliced search keeps its progress inside its query object. An immediate query such as
    // CalculatePath on the same object would destroy that progress, hence the second one.
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> Finder; // path searches spread over frames
    std::unique_ptr<dtCrowd, CrowdDeleter> Crowd;
    dtQueryFilter Filter;
    int Capacity = 0;
    int InCrowd = 0;
    int PolygonCount = 0;
    // Real horizons are at least 0.01, so -1 never matches one and forces the next
    // ApplySteeringSettings to fill in the crowd.
    float Horizon = -1.0f; // avoidance horizon given to the crowd

    RingQueue<Request> Requests; // waiting path searches, oldest first
    Search Active;
    // As long as a corridor: a longer result comes back cut off with DT_BUFFER_TOO_SMALL, which
    // RunPathSearches turns into mPathTruncated.
    std::vector<dtPolyRef> Path = std::vector<dtPolyRef>(kCorridorPolys);
    std::vector<dtPolyRef> QueryPath = std::vector<dtPolyRef>(kQueryPolys);
    std::vector<float> Straight = std::vector<float>(kQueryPolys * 3);

    Backend() { Filter.setIncludeFlags(NavMeshBuilder::WalkableFlag); }

    // The result is judged by ref, since Detour also reports success when the box holds no polygon
    // and then leaves ref at 0. On failure `nearest` is not written.
    bool FindNearest(const glm::vec3& point, const glm::vec3& halfExtents, dtPolyRef& ref, glm::vec3& nearest) const {
        ref = 0;
        // Detour turns query boxes into integers: a NaN or infinite point must not reach it.
        if (!Query || !IsFinite(point) || !IsFinite(halfExtents)) return false;
        float out[3];
        const dtStatus status =
            Query->findNearestPoly(glm::value_ptr(point), glm::value_ptr(halfExtents), &Filter, &ref, out);
        if (dtStatusFailed(status)) ref = 0;
        if (ref) nearest = ToVec(out);
        return ref != 0;
    }

    // Needs an existing crowd and an agent with a place in it; callers check mCrowdIndex first.
    dtCrowdAgent& Agent(const NavMeshAgent& agent) { return *Crowd->getEditableAgent(agent.mCrowdIndex); }

    // Length of the straight path through the corridor from the agent to its target.
    float CorridorLength(const dtCrowdAgent& ag) {
        const dtPathCorridor& c = ag.corridor;
        int count = 0;
        // With no corridor, or when no straight path can be made, the direct distance between the
        // two ends stands in.
        if (c.getPathCount() == 0 ||
            dtStatusFailed(Query->findStraightPath(c.getPos(), c.getTarget(), c.getPath(), c.getPathCount(),
                Straight.data(), nullptr, nullptr, &count, kQueryPolys)))
            return dtVdist(c.getPos(), c.getTarget());
        float length = 0.0f;
        // Corners (0, 0, 0), (3, 0, 4) and (3, 0, 10) add up to 5 + 6 = 11. With fewer than two
        // corners the length is 0.
        for (int i = 1; i < count; ++i) length += dtVdist(&Straight[(i - 1) * 3], &Straight[i * 3]);
        return length;
    }
};

NavigationSystem::NavigationSystem(Scene& scene) : mScene(scene), mBackend(std::make_unique<Backend>()) {}

NavigationSystem::~NavigationSystem() {
    // The scene destroys its objects before its systems; an agent still here forgets the crowd.
    for (Ref<NavMeshAgent>& ref : mAgents)
        if (NavMeshAgent* agent = ref.Get()) {
            agent->mCrowdIndex = -1;
            agent->mRegistered = false;
        }
}

bool NavigationSystem::IsBuilt() const { return mBackend->Mesh != nullptr; }
int NavigationSystem::PolygonCount() const { return mBackend->PolygonCount; }
int NavigationSystem::AgentCount() const { return mBackend->InCrowd; }
int NavigationSystem::CrowdCapacity() const { return mBackend->Capacity; }

// Reports what the crowd really uses, so a changed setting shows only after the next step or
// build. Reading preset 0 is enough because ApplySteeringSettings gives all presets the same
// horizon.
float NavigationSystem::AvoidancePredictionTime() const {
    if (mBackend->Crowd) return mBackend->Crowd->getObstacleAvoidanceParams(0)->horizTime;
    return std::max(Settings.AvoidancePredictionTime, 0.01f);
}

// --- building

bool NavigationSystem::Build() {
    // Everything that can fail is prepared in local variables first. A failed build therefore
    // returns with the old mesh, crowd and agents untouched.
    Backend& b = *mBackend;
    NavMeshGeometry geometry;
    // The result of CollectInto is ignored on purpose of this loop: a source that is left out does
    // not stop the others from being built.
    for (NavMeshSource* source : mScene.FindObjectsOfType<NavMeshSource>())
        if (source->Enabled()) source->CollectInto(geometry);

    std::string error;
    NavMeshBuilder::MeshPtr mesh = NavMeshBuilder::Build(geometry, Settings, error);
    if (!mesh) {
        Log::Error("Navigation mesh not built: " + error);
        return false;
    }

    // Limits the crowd to 1 through 16384 agents: a setting of 0 becomes 1 and 20000 becomes
    // 16384, each with a warning.
    const int capacity = std::clamp(Settings.MaxAgents, 1, kMaxCrowdAgents);
    if (capacity != Settings.MaxAgents)
        Log::Warning("Navigation crowd size " + std::to_string(Settings.MaxAgents) + " is out of range; using " +
                     std::to_string(capacity));
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> finder(dtAllocNavMeshQuery());
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd(dtAllocCrowd());
    if (!query || !finder || !crowd || dtStatusFailed(query->init(mesh.get(), kQueryNodes)) ||
        dtStatusFailed(finder->init(mesh.get(), kQueryNodes)) ||
        !crowd->init(capacity, std::max(Settings.MaxAgentRadius, Settings.AgentRadius), mesh.get())) {
        Log::Error("Navigation mesh not built: the crowd for " + std::to_string(capacity) +
                   " agents could not be set up");
        return false;
    }
    crowd->getEditableFilter(0)->setIncludeFlags(NavMeshBuilder::WalkableFlag);

    // The old crowd goes with its agents; every agent is placed again below.
    for (Ref<NavMeshAgent>& ref : mAgents)
        if (NavMeshAgent* agent = ref.Get()) agent->mCrowdIndex = -1;
    // No order is lost with the queue: agents that still wait for a path stay Pending, and Place
    // queues them again. The running search has to end too, because the query object holding its
    // progress is replaced.
    b.Requests.clear();
    b.Active.Running = false;
    // These assignments free the old objects, so their order matters. The crowd and both queries
    // point into the old mesh and must be gone before it is.
    b.Crowd = std::move(crowd);
    b.Finder = std::move(finder);
    b.Query = std::move(query);
    b.Mesh = std::move(mesh);
    b.Capacity = capacity;
    b.InCrowd = 0;
    b.Horizon = -1.0f;
    b.PolygonCount = 0;
    const dtNavMesh& built = *b.Mesh;
    // A tile slot without a header holds no tile and adds nothing to the count.
    for (int i = 0; i < built.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = built.getTile(i); tile && tile->header) b.PolygonCount += tile->header->polyCount;
    // Must come after the new crowd is in place and Horizon is reset, or the new crowd would keep
    // Detour's default avoidance parameters.
    ApplySteeringSettings();

    for (Ref<NavMeshAgent>& ref : mAgents) {
        NavMeshAgent* agent = ref.Get();
        if (!agent) continue;
        agent->mDestinationOnMesh = false; // destinations are found again on the new mesh
        // The corridor went with the old crowd, so the path must be searched again. Agents that
        // have arrived keep that state and are only placed.
        if (agent->mPathState == NavMeshAgent::PathState::Following)
            agent->mPathState = NavMeshAgent::PathState::Pending;
        agent->mPlacementProblem = NavMeshAgent::PlacementProblem::None;
        agent->mPlacementWarned = false;
        Place(*agent);
    }
    Log::Debug("Navigation mesh built: " + std::to_string(b.PolygonCount) + " polygons");
    return true;
}

// --- queries

std::optional<glm::vec3> NavigationSystem::SamplePosition(const glm::vec3& point, float maxDistance) const {
    // Written as a negation so that NaN is turned away along with negative distances. Infinity
    // passes and is cut to 1e6 for the search box.
    if (!(maxDistance >= 0.0f)) return std::nullopt;
    dtPolyRef ref = 0;
    glm::vec3 nearest;
    if (!mBackend->FindNearest(point, glm::vec3(std::min(maxDistance, 1e6f)), ref, nearest)) return std::nullopt;
    // The search covers a box, whose corners reach further than the distance asked for. With
    // maxDistance 2, a point offset by (1.9, 0, 1.9) lies in the box but about 2.69 away, so it is
    // refused.
    if (glm::distance(point, nearest) > maxDistance) return std::nullopt;
    return nearest;
}

// Answers at once in three steps: both ends are moved onto the mesh, a chain of polygons is found
// between them, and the chain is pulled straight into corners. A failure on the way returns the
// default NavPath, Invalid and without corners. Although const, it writes to the shared QueryPath
// and Straight buffers, so two calls must not overlap.
NavPath NavigationSystem::CalculatePath(const glm::vec3& from, const glm::vec3& to) const {
    Backend& b = *mBackend;
    NavPath out;
    dtPolyRef startRef = 0, endRef = 0;
    glm::vec3 start, end;
    if (!b.FindNearest(from, Settings.PlacementHalfExtents, startRef, start) ||
        !b.FindNearest(to, Settings.PlacementHalfExtents, endRef, end))
        return out;
    int count = 0;
    if (dtStatusFailed(b.Query->findPath(startRef, endRef, glm::value_ptr(start), glm::value_ptr(end), &b.Filter,
            b.QueryPath.data(), &count, kQueryPolys)) ||
        count == 0)
        return out;
    // Detour also succeeds when it only gets close to the goal or fills the buffer, so the last
    // polygon decides. A route of more than 1024 polygons therefore counts as Partial as well.
    const bool reached = b.QueryPath[count - 1] == endRef;
    if (!reached) {
        // A partial route ends at the point of its last polygon nearest the goal, so that the
        // corners finish where the route leads.
        float closest[3];
        if (dtStatusFailed(b.Query->closestPointOnPoly(b.QueryPath[count - 1], glm::value_ptr(end), closest, nullptr)))
            return out;
        end = ToVec(closest);
    }
    int corners = 0;
    if (dtStatusFailed(b.Query->findStraightPath(glm::value_ptr(start), glm::value_ptr(end), b.QueryPath.data(),
            count, b.Straight.data(), nullptr, nullptr, &corners, kQueryPolys)))
        return out;
    out.Corners.reserve(corners);
    for (int i = 0; i < corners; ++i) out.Corners.push_back(ToVec(&b.Straight[i * 3]));
    out.Status = reached ? NavPathStatus::Complete : NavPathStatus::Partial;
    return out;
}

// --- agents joining and leaving

void NavigationSystem::Register(NavMeshAgent& agent) {
    // A second call changes nothing, which keeps an agent from being listed and stepped twice.
    if (agent.mRegistered) return;
    agent.mRegistered = true;
    agent.mPlacementProblem = NavMeshAgent::PlacementProblem::None;
    agent.mPlacementWarned = false;
    mAgents.emplace_back(agent);
    // Before the first build the agent only waits in mAgents; Build places it later.
    if (IsBuilt()) Place(agent);
}

void NavigationSystem::Unregister(NavMeshAgent& agent) {
    if (!agent.mRegistered) return;
    RemoveFromCrowd(agent);
    // Clears out references to agents that no longer exist in the same pass.
    std::erase_if(mAgents, [&](const Ref<NavMeshAgent>& r) { return !r || r.Get() == &agent; });
    agent.mRegistered = false;
    // Makes a queued or running search for this agent stale, so that its result is not applied if
    // the agent registers again.
    ++agent.mRequestSerial;
    agent.mPathState = NavMeshAgent::PathState::None;
    agent.mHasDestination = false;
    agent.mPlacementProblem = NavMeshAgent::PlacementProblem::None;
}

// Puts the agent into the crowd at the point of the mesh nearest its transform, and moves
// the transform there. Failures are remembered; Step retries and warns.
bool NavigationSystem::Place(NavMeshAgent& agent) {
    Backend& b = *mBackend;
    // An agent already in the crowd counts as placed. Without a crowd nothing is recorded as a
    // problem, and the agent waits for a build.
    if (!b.Crowd || agent.mCrowdIndex >= 0) return agent.mCrowdIndex >= 0;
    Transform& t = agent.GetTransform();
    // Step compares later positions with this one, so an agent off the mesh is not tried again
    // each frame while it stands still.
    agent.mPlacementTriedAt = t.Position();
    dtPolyRef ref = 0;
    glm::vec3 nearest;
    if (!b.FindNearest(agent.mPlacementTriedAt, Settings.PlacementHalfExtents, ref, nearest)) {
        agent.mPlacementProblem = NavMeshAgent::PlacementProblem::OffMesh;
        return false;
    }
    // Empty parameters are enough to claim a slot; the forced SyncAgent below fills in the real
    // ones before the crowd next moves.
    dtCrowdAgentParams params{};
    const int index = b.InCrowd < b.Capacity ? b.Crowd->addAgent(glm::value_ptr(nearest), &params) : -1;
    if (index < 0) {
        agent.mPlacementProblem = NavMeshAgent::PlacementProblem::CrowdFull;
        return false;
    }
    ++b.InCrowd;
    agent.mCrowdIndex = index;
    b.Agent(agent).ncorners = 0; // the slot may hold the corners of an earlier agent
    agent.mPlacementProblem = NavMeshAgent::PlacementProblem::None;
    agent.mPlacementWarned = false;
    agent.mVelocity = glm::vec3(0.0f);
    // Forced, because the mApplied values may still match from an earlier slot while this one
    // holds empty parameters.
    SyncAgent(agent, true);
    t.SetPosition(nearest);
    // Read back and not copied from `nearest`, so that rounding inside the transform does not look
    // to Step like a move by game code.
    agent.mWrittenPosition = t.Position();

    // A new slot has no corridor to the destination, so a path followed before has to be searched
    // again.
    if (agent.mHasDestination && agent.mPathState == NavMeshAgent::PathState::Following)
        agent.mPathState = NavMeshAgent::PathState::Pending;
    if (agent.mPathState == NavMeshAgent::PathState::Pending) {
        if (!agent.mDestinationOnMesh) {
            // A destination given before the mesh existed, or found on an earlier mesh, is moved
            // onto this one. If none is near, the order is dropped with a warning, but the agent
            // itself stays placed and the method still returns true.
            if (b.FindNearest(agent.mDestination, Settings.PlacementHalfExtents, ref, nearest)) {
                agent.mDestination = nearest;
                agent.mDestinationOnMesh = true;
            } else {
                agent.mPathState = NavMeshAgent::PathState::None;
                agent.mHasDestination = false;
                Log::Warning("NavMeshAgent " + AgentName(agent) + ": its destination is not near the navigation mesh");
            }
        }
        // Tested again because the branch above may just have dropped the order.
        if (agent.mPathState == NavMeshAgent::PathState::Pending) Enqueue(agent);
    }
    return true;
}

// Gives up the slot but leaves path state, destination and serial alone, so that a caller can
// place the agent again and let it carry on.
void NavigationSystem::RemoveFromCrowd(NavMeshAgent& agent) {
    if (agent.mCrowdIndex < 0) return;
    if (mBackend->Crowd) {
        mBackend->Crowd->removeAgent(agent.mCrowdIndex);
        --mBackend->InCrowd;
    }
    agent.mCrowdIndex = -1;
    agent.mVelocity = glm::vec3(0.0f);
    agent.mHeldUpTime = 0.0f;
}

void NavigationSystem::Enqueue(NavMeshAgent& agent) {
    // Older entries of the same agent stay in the queue; those with another serial are skipped by
    // RunPathSearches.
    mBackend->Requests.push_back({Ref<NavMeshAgent>(agent), agent.mRequestSerial});
}

// --- requests from agents

bool NavigationSystem::RequestDestination(NavMeshAgent& agent, const glm::vec3& target) {
    // Without a mesh the target is kept as given, and Place checks it once there is one. With a
    // mesh, a target too far from it returns false and leaves the current order untouched.
    glm::vec3 destination = target;
    bool onMesh = false;
    if (IsBuilt()) {
        dtPolyRef ref = 0;
        if (!mBackend->FindNearest(target, Settings.PlacementHalfExtents, ref, destination)) return false;
        onMesh = true;
        // Asked again for where it is already going (game code may ask every frame): keep
        // the path or the search under way rather than start over.
        const bool underWay = agent.mPathState == NavMeshAgent::PathState::Pending ||
                              agent.mPathState == NavMeshAgent::PathState::Following;
        if (underWay && agent.mDestinationOnMesh && glm::distance(destination, agent.mDestination) < 1e-4f) return true;
    }
    // From here on, searches for the previous destination are stale. The crowd's own target is not
    // touched, so an agent on its way keeps walking the old path until the new one is ready.
    ++agent.mRequestSerial;
    agent.mHasDestination = true;
    agent.mDestination = destination;
    agent.mDestinationOnMesh = onMesh;
    agent.mPathState = NavMeshAgent::PathState::Pending;
    // An agent without a slot has no corridor to start from; Place queues it once it has joined.
    if (agent.mCrowdIndex >= 0) Enqueue(agent);
    return true;
}

bool NavigationSystem::WarpAgent(NavMeshAgent& agent, const glm::vec3& position) {
    if (!IsFinite(position)) return false;
    glm::vec3 target = position;
    // The new place is checked before anything changes, so a warp to a point off the mesh returns
    // false with path and position intact.
    if (agent.mRegistered && IsBuilt()) {
        dtPolyRef ref = 0;
        if (!mBackend->FindNearest(position, Settings.PlacementHalfExtents, ref, target)) return false;
    }
    ResetAgentPath(agent);
    RemoveFromCrowd(agent);
    // Has to happen before Place, which starts its search of the mesh from the transform's
    // position.
    agent.GetTransform().SetPosition(target);
    if (agent.mRegistered && IsBuilt()) return Place(agent);
    return true;
}

void NavigationSystem::StopAgent(NavMeshAgent& agent, bool stopped) {
    // Set before SyncAgent, which turns it into a top speed of 0. The path is kept, so clearing
    // the flag lets the agent walk on.
    agent.mStopped = stopped;
    if (agent.mCrowdIndex < 0) return;
    SyncAgent(agent, true);
    if (stopped) {
        Halt(mBackend->Agent(agent));
        agent.mVelocity = glm::vec3(0.0f);
    }
}

void NavigationSystem::ResetAgentPath(NavMeshAgent& agent) {
    // Without a new serial, a search still waiting or running could bring the cleared path back.
    ++agent.mRequestSerial;
    agent.mPathState = NavMeshAgent::PathState::None;
    agent.mHasDestination = false;
    agent.mPathPartial = agent.mPathTruncated = false;
    if (agent.mCrowdIndex < 0) return;
    mBackend->Crowd->resetMoveTarget(agent.mCrowdIndex);
    Halt(mBackend->Agent(agent));
    agent.mVelocity = glm::vec3(0.0f);
}

float NavigationSystem::RemainingDistance(const NavMeshAgent& agent) const {
    // A pending path counts as infinitely long, so a test for being close does not succeed before
    // the path is known. No path at all gives 0.
    switch (agent.mPathState) {
    case NavMeshAgent::PathState::None: return 0.0f;
    case NavMeshAgent::PathState::Pending: return std::numeric_limits<float>::infinity();
    case NavMeshAgent::PathState::Arrived: return glm::distance(agent.GetTransform().Position(), agent.mPathEnd);
    case NavMeshAgent::PathState::Following: break;
    }
    if (agent.mCrowdIndex < 0) return std::numeric_limits<float>::infinity();
    // Measured at most once per frame and then reused. FinishAgent and a newly installed path set
    // mRemainingFrame to -1, so the next call measures afresh.
    if (agent.mRemainingFrame != Time::FrameCount()) {
        float length = mBackend->CorridorLength(mBackend->Agent(agent));
        // Only the first piece of a long path is in the corridor, so the rest is estimated as a
        // straight line: 40 to the end of the piece and 25 beyond it give 65.
        if (agent.mPathTruncated) length += glm::distance(agent.mPathEnd, agent.mDestination);
        agent.mRemainingCache = length;
        agent.mRemainingFrame = Time::FrameCount();
    }
    return agent.mRemainingCache;
}

// --- the frame

void NavigationSystem::RunStage(FrameStage stage) {
    if (stage == FrameStage::PreUpdate) Step(Time::DeltaTime());
}

void NavigationSystem::ApplySteeringSettings() {
    // At least one iteration per frame, since with a budget of 0 no search would ever get on.
    mPathBudget = std::max(1, Settings.MaxPathIterationsPerFrame);
    Backend& b = *mBackend;
    // Detour divides by the horizon; a zero or negative time would look no time ahead.
    const float horizon = std::max(Settings.AvoidancePredictionTime, 0.01f);
    // The presets are sent only when the horizon differs from the one the crowd has, so calling
    // this every step costs little.
    if (!b.Crowd || horizon == b.Horizon) return;
    for (int i = 0; i < static_cast<int>(std::size(kAvoidancePresets)); ++i) {
        dtObstacleAvoidanceParams p{};
        p.velBias = 0.5f;
        p.weightDesVel = 2.0f;
        p.weightCurVel = 0.75f;
        p.weightSide = 0.75f;
        p.weightToi = 2.5f;
        p.horizTime = horizon;
        p.gridSize = 33;
        p.adaptiveDivs = kAvoidancePresets[i].Divisions;
        p.adaptiveRings = kAvoidancePresets[i].Rings;
        p.adaptiveDepth = kAvoidancePresets[i].Depth;
        b.Crowd->setObstacleAvoidanceParams(i, &p);
    }
    b.Horizon = horizon;
}

// Hands the agent's tuning fields to the crowd when they changed (or always, with `force`).
void NavigationSystem::SyncAgent(NavMeshAgent& agent, bool force) {
    // Odd field values are brought into range here and the public fields stay as set: a negative
    // speed acts as 0, a radius below 0.01 as 0.01.
    const float speed = agent.mStopped ? 0.0f : std::max(agent.Speed, 0.0f);
    const float acceleration = std::max(agent.Acceleration, 0.0f);
    const float radius = std::max(agent.Radius, 0.01f);
    dtCrowdAgent& ag = mBackend->Agent(agent);
    // Only an agent under way steers round others; one standing (no path, arrived or
    // stopped) saves the sampling and is just pushed aside by those that bump into it.
    // On the last stretch, straight at the end of its path, it stops steering too: the
    // avoidance of walls would otherwise hold it off an end that lies against a wall.
    const bool finalApproach = ag.ncorners == 1 && (ag.cornerFlags[0] & DT_STRAIGHTPATH_END) &&
                               dtVdist2D(ag.npos, ag.cornerVerts) <= 2.0f * radius;
    // Held up by others (queueing): straight on, without avoidance or path shortcuts.
    const bool heldUp = agent.IsHeldUp();
    const bool steering = agent.mPathState == NavMeshAgent::PathState::Following && !agent.mStopped &&
                          agent.AvoidanceQuality != NavAvoidanceQuality::None && !finalApproach && !heldUp;
    // Steering and heldUp are compared too, because they follow from path state and movement and
    // can change while the tuning fields stay the same.
    if (!force && speed == agent.mAppliedSpeed && acceleration == agent.mAppliedAcceleration &&
        radius == agent.mAppliedRadius && agent.AvoidanceQuality == agent.mAppliedQuality &&
        steering == agent.mAppliedSteering && heldUp == agent.mAppliedHeldUp)
        return;
    dtCrowdAgentParams p = ag.params;
    p.radius = radius;
    p.height = Settings.AgentHeight;
    p.maxAcceleration = acceleration;
    p.maxSpeed = speed;
    // Both ranges grow with the agent: radius 0.3 gives 2.4 and 9, while radius 0.1 would give 0.8
    // and is raised to 1 for the collision query.
    p.collisionQueryRange = std::max(radius * 8.0f, 1.0f);
    p.pathOptimizationRange = radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS;
    if (!heldUp) p.updateFlags |= DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    p.obstacleAvoidanceType = 0;
    if (steering) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        // Quality value 1 selects preset 0. Since steering excludes None, the subtraction does not
        // go below zero as long as None is the enum's zero.
        p.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(agent.AvoidanceQuality) - 1);
    }
    p.queryFilterType = 0;
    p.userData = nullptr;
    mBackend->Crowd->updateAgentParameters(agent.mCrowdIndex, &p);
    // A slower agent is slower at once, not after braking.
    CapSpeed(ag.vel, speed);
    CapSpeed(ag.nvel, speed);
    CapSpeed(ag.dvel, speed);
    // The velocity reported to game code is lowered with the crowd's, so that it does not exceed
    // the new top speed until the next step.
    if (glm::length(agent.mVelocity) > speed) agent.mVelocity = ToVec(ag.vel);
    agent.mAppliedSpeed = speed;
    agent.mAppliedAcceleration = acceleration;
    agent.mAppliedRadius = radius;
    agent.mAppliedQuality = agent.AvoidanceQuality;
    agent.mAppliedSteering = steering;
    agent.mAppliedHeldUp = heldUp;
}

// The order of the stages matters. Agents are placed and tuned first, so searches start from valid
// corridors; searches come before the crowd update, so a path found now is walked in the same
// frame; transforms are written last, from the positions the crowd arrived at.
void NavigationSystem::Step(float deltaTime) {
    ApplySteeringSettings();
    mPathIterationsLastFrame = 0;
    Backend& b = *mBackend;
    if (!b.Crowd) return;

    for (Ref<NavMeshAgent>& ref : mAgents) {
        NavMeshAgent* agent = ref.Get();
        if (!agent) continue;
        const glm::vec3 position = agent->GetTransform().Position();
        if (agent->mCrowdIndex < 0) {
            // Waiting to join: try again when it moved, when the crowd has room, or the first time.
            const bool moved = glm::dot(position - agent->mPlacementTriedAt, position - agent->mPlacementTriedAt) >
                               kTeleportDistanceSq;
            const auto problem = agent->mPlacementProblem;
            if (problem == NavMeshAgent::PlacementProblem::None || moved ||
                (problem == NavMeshAgent::PlacementProblem::CrowdFull && b.InCrowd < b.Capacity))
                Place(*agent);
            if (agent->mCrowdIndex < 0 && !agent->mPlacementWarned) {
                // One warning per wait: Place clears the flag when it succeeds, and a build or a
                // new registration does so too.
                agent->mPlacementWarned = true;
                if (agent->mPlacementProblem == NavMeshAgent::PlacementProblem::CrowdFull)
                    Log::Warning("Navigation crowd is full (" + std::to_string(b.Capacity) + " agents); NavMeshAgent " +
                                 AgentName(*agent) + " waits for a free place");
                else
                    Log::Warning("NavMeshAgent " + AgentName(*agent) +
                                 " is not near the navigation mesh; it joins once moved onto it");
            }
            continue;
        }
        // The limit is a squared distance, so it stands for 0.001: a shift of 0.002 gives 4e-6 and
        // counts as a move, one of 0.0005 gives 2.5e-7 and is ignored.
        if (glm::dot(position - agent->mWrittenPosition, position - agent->mWrittenPosition) > kTeleportDistanceSq) {
            // Game code moved the object: the agent carries on from there.
            RemoveFromCrowd(*agent);
            if (agent->mPathState == NavMeshAgent::PathState::Following)
                agent->mPathState = NavMeshAgent::PathState::Pending;
            if (!Place(*agent)) continue;
        }
        SyncAgent(*agent, false);
    }

    RunPathSearches();
    // With no time passing the crowd stands still, but the path searches above still make
    // progress.
    if (deltaTime > 0.0f) b.Crowd->update(deltaTime, nullptr);

    for (Ref<NavMeshAgent>& ref : mAgents)
        if (NavMeshAgent* agent = ref.Get(); agent && agent->mCrowdIndex >= 0) FinishAgent(*agent, deltaTime);
}

void NavigationSystem::RunPathSearches() {
    // One search runs at a time. A pass through the loop drops it if stale, takes the next request
    // if none is running, and spends what is left of the budget on it. The loop ends when the
    // queue is empty or the budget is used up.
    Backend& b = *mBackend;
    // A search is worth going on with only while its agent exists, holds a slot, still waits for a
    // path and has been given no newer order.
    auto current = [](const Ref<NavMeshAgent>& ref, std::uint32_t serial) {
        const NavMeshAgent* agent = ref.Get();
        return agent && agent->mRequestSerial == serial && agent->mCrowdIndex >= 0 &&
               agent->mPathState == NavMeshAgent::PathState::Pending;
    };
    // Also stops an agent that was still walking its previous path while the search ran.
    auto fail = [&](NavMeshAgent& agent) {
        agent.mPathState = NavMeshAgent::PathState::None;
        agent.mPathPartial = agent.mPathTruncated = false;
        b.Crowd->resetMoveTarget(agent.mCrowdIndex);
        Halt(b.Agent(agent));
    };

    int used = 0;
    while (used < mPathBudget) {
        Backend::Search& search = b.Active;
        if (search.Running && !current(search.Agent, search.Serial)) search.Running = false; // superseded or gone
        if (!search.Running) {
            if (b.Requests.empty()) break;
            const Backend::Request request = b.Requests.front();
            b.Requests.pop_front();
            // Stale requests use no budget. The loop still ends, because each one has already been
            // taken off the queue.
            if (!current(request.Agent, request.Serial)) continue;
            NavMeshAgent& agent = *request.Agent;
            dtCrowdAgent& ag = b.Agent(agent);
            const dtPolyRef startRef = ag.corridor.getFirstPoly();
            dtPolyRef endRef = 0;
            glm::vec3 end;
            // The destination is looked up again because the agent stores only the point, while
            // the search also needs its polygon.
            if (!startRef || !b.FindNearest(agent.mDestination, Settings.PlacementHalfExtents, endRef, end) ||
                dtStatusFailed(
                    b.Finder->initSlicedFindPath(startRef, endRef, ag.npos, glm::value_ptr(end), &b.Filter))) {
                fail(agent);
                continue;
            }
            search.Agent = request.Agent;
            search.Serial = request.Serial;
            search.EndRef = endRef;
            dtVcopy(search.EndPos, glm::value_ptr(end));
            search.Running = true;
            ++used; // starting a search costs an iteration, so a frame never starts unbounded many
            if (used >= mPathBudget) break;
        }

        int done = 0;
        // At least one iteration is left here. With a budget of 100 and 30 used, the search may
        // take up to 70 more; if it finishes after 20, the next request gets the remaining 50.
        dtStatus status = b.Finder->updateSlicedFindPath(mPathBudget - used, &done);
        used += done;
        if (dtStatusInProgress(status)) break; // out of budget: resumes next frame
        search.Running = false;
        NavMeshAgent& agent = *search.Agent;
        int count = 0;
        if (dtStatusSucceed(status)) status = b.Finder->finalizeSlicedFindPath(b.Path.data(), &count, kCorridorPolys);
        if (dtStatusFailed(status) || count == 0) {
            fail(agent);
            continue;
        }

        // The agent may have walked on (its old path) while the search ran over several
        // frames: the new path starts where it stands now, or the search starts again.
        dtCrowdAgent& ag = b.Agent(agent);
        // Polygons the agent has already passed are cut from the front: for a path A, B, C, D and
        // an agent now in B, `first` points at B and n becomes 3.
        const dtPolyRef* first = std::find(b.Path.data(), b.Path.data() + count, ag.corridor.getFirstPoly());
        if (first == b.Path.data() + count) {
            // Put back at the front so the agent keeps its turn. Starting over costs budget again,
            // so this cannot loop without end within a frame.
            b.Requests.push_front({search.Agent, search.Serial});
            continue;
        }
        const int n = static_cast<int>(b.Path.data() + count - first);
        const bool reached = first[n - 1] == search.EndRef;
        float end[3];
        dtVcopy(end, search.EndPos);
        if (!reached && dtStatusFailed(b.Finder->closestPointOnPoly(first[n - 1], search.EndPos, end, nullptr))) {
            fail(agent);
            continue;
        }
        // The path goes straight into the agent's corridor and not through the crowd's own path
        // requests. The target fields below must therefore agree with it, as if the crowd had
        // found the path itself.
        ag.corridor.setCorridor(end, first, n);
        ag.boundary.reset();
        ag.targetState = DT_CROWDAGENT_TARGET_VALID;
        ag.targetRef = first[n - 1]; // the crowd then never re-plans a partial path on its own
        dtVcopy(ag.targetPos, end);
        ag.targetPathqRef = DT_PATHQ_INVALID;
        ag.targetReplan = false;
        ag.targetReplanTime = 0.0f;
        ag.partial = !reached;
        agent.mPathState = NavMeshAgent::PathState::Following;
        agent.mPathEnd = ToVec(end);
        // Tells a path cut off by the buffer from one that cannot reach the goal. The first is
        // continued by FinishAgent at the end of the piece; the second stays as the final answer.
        agent.mPathTruncated = !reached && (status & DT_BUFFER_TOO_SMALL) != 0;
        agent.mPathPartial = !reached && !agent.mPathTruncated;
        agent.mRemainingFrame = -1;
        SyncAgent(agent, false); // it steers from this frame on
    }
    mPathIterationsLastFrame = used;
}

// After the crowd moved: arrival, then the transform.
void NavigationSystem::FinishAgent(NavMeshAgent& agent, float deltaTime) {
    Backend& b = *mBackend;
    dtCrowdAgent& ag = b.Agent(agent);
    const glm::vec3 position = ToVec(ag.npos);
    agent.mRemainingFrame = -1; // it moved: measure again when asked

    if (agent.mPathState == NavMeshAgent::PathState::Following && !agent.mStopped) {
        // A StoppingDistance of 0 still leaves a margin of 0.05, since an agent seldom lands
        // exactly on the end point.
        const float threshold = std::max(agent.StoppingDistance, kArrivalDistance);
        if (glm::distance(position, agent.mPathEnd) <= threshold) {
            // The path is at least the straight distance; measure it through the corners.
            float remaining = std::numeric_limits<float>::infinity();
            // If the corners known to the crowd stop short of the end, `remaining` stays infinite
            // and the agent has not arrived. The same holds for an end just behind a wall: 0.4
            // away in a line but 3 along the path is not there yet.
            if (ag.ncorners == 0) {
                remaining = glm::distance(position, agent.mPathEnd);
            } else if (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) {
                remaining = dtVdist(ag.npos, &ag.cornerVerts[0]);
                for (int i = 1; i < ag.ncorners; ++i)
                    remaining += dtVdist(&ag.cornerVerts[(i - 1) * 3], &ag.cornerVerts[i * 3]);
            }
            if (remaining <= threshold) {
                if (agent.mPathTruncated) {
                    // The serial is unchanged, so the new request is valid at once and searches on
                    // from here to the same destination.
                    agent.mPathState = NavMeshAgent::PathState::Pending; // the rest of the way
                    Enqueue(agent);
                } else {
                    agent.mPathState = NavMeshAgent::PathState::Arrived;
                    b.Crowd->resetMoveTarget(agent.mCrowdIndex);
                    Halt(ag);
                    // Arrived is not an under-way state, so this switches avoidance and separation
                    // off without waiting for the next step.
                    SyncAgent(agent, false);
                }
            }
        }
    }

    // Held up: under way, but moving (for all the collisions with others) at under a
    // quarter of its speed; free again at half of it.
    if (agent.mPathState == NavMeshAgent::PathState::Following && !agent.mStopped && deltaTime > 0.0f &&
        agent.Speed > 0.0f) {
        // Measured from the last position written, before it is updated below, so the push of
        // collisions is included and not just the speed the agent wanted.
        const glm::vec3 moved = position - agent.mWrittenPosition;
        const float speed2 = (moved.x * moved.x + moved.z * moved.z) / (deltaTime * deltaTime);
        // Squared speeds are compared with squared fractions: 0.0625 is a quarter, 0.25 a half. At
        // Speed 4 the time grows below 1, is cleared above 2 and keeps its value in between, which
        // stops the state from flickering.
        if (speed2 < 0.0625f * agent.Speed * agent.Speed)
            agent.mHeldUpTime += deltaTime;
        else if (speed2 > 0.25f * agent.Speed * agent.Speed)
            agent.mHeldUpTime = 0.0f;
    } else if (agent.mPathState != NavMeshAgent::PathState::Following || agent.mStopped) {
        // An agent that is still following keeps its time when no time passes or its Speed is 0.
        agent.mHeldUpTime = 0.0f;
    }

    agent.mVelocity = agent.mStopped ? glm::vec3(0.0f) : ToVec(ag.vel);
    Transform& t = agent.GetTransform();
    // An agent that did not move leaves its transform untouched.
    if (position != agent.mWrittenPosition) {
        t.SetPosition(position);
        agent.mWrittenPosition = t.Position();
    }
    if (!agent.UpdateRotation || deltaTime <= 0.0f) return;
    const glm::vec3 flat(agent.mVelocity.x, 0.0f, agent.mVelocity.z);
    const float speed = glm::length(flat);
    if (speed < kTurnMinSpeed) return;
    // The speed test above also keeps this division away from zero.
    const glm::quat target = LookRotation(flat / speed);
    const glm::quat rotation = t.Rotation();
    // A quaternion and its negative are the same rotation, so the absolute value gives the shorter
    // way round. The cap at 1 keeps a rounding error from making acos return NaN. A dot product of
    // 0.7071 gives about 90 degrees.
    const float angle = glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(rotation, target)))));
    const float turn = agent.AngularSpeed * deltaTime;
    // At 360 degrees per second and a step of 0.02 the turn is 7.2, so a gap of 90 is closed by a
    // fraction of 0.08. A gap within the turn is closed at once, which also avoids dividing by an
    // angle of 0; an AngularSpeed of 0 or less means turning instantly.
    if (agent.AngularSpeed <= 0.0f || angle <= turn)
        t.SetRotation(target);
    else
        t.SetRotation(glm::slerp(rotation, target, turn / angle));
}

} // namespace engine
