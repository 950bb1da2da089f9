#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "game/pool/PoolObject.h"

namespace engine {
class GameObject;
class MeshRenderer;
class TextLabel;
} // namespace engine

namespace game {

class PlayerManager;
class PoolManager;

// The pooled luggage piece of the runner. Its level is a passenger count ("+3" stands
// for three passengers). Stands stack it, the belt carries it to a milestone, and the
// mini-game hands throw it onto the milestone's platform, where it lands, merges into
// the piece below (which gains a level, whatever the two levels were) or fails.
//   In pool -> (a stand spawns it) stacked -> sliding on the belt -> in a milestone.
//   In pool -> (the hands spawn it) held -> Place -> landed / merged (back to the pool
//   after 0.5 s) / wrong (red, thrown off, back to the pool 1.5 s after turning red).
// The object carries a rigid body (kinematic while pooled), a box collider (the landing
// footprint) and a capsule collider (its body once it falls).
class RunnerLuggage : public PoolObject {
public:
    // What the last landing test decided.
    enum class Landing { None, Died, Fell, StayedOnWrong, Merged, Landed };

    int Level = 1;
    std::vector<glm::vec4> Colors;     // body colour of level i + 1 at entry i
    std::vector<glm::vec4> TextColors; // label colour, indexed like Colors
    bool Wrong = false;                // failed: nothing merges with it
    std::uint32_t LayerMask = 0xFFFFFFFFu; // what the landing test sees
    bool isSliding = false;            // riding the conveyor belt
    engine::Ref<engine::GameObject> PassengerUIGroup;
    engine::Ref<engine::TextLabel> PassengerCount;
    engine::Ref<engine::GameObject> SmallLuggage;
    engine::Ref<engine::GameObject> BigLuggage;
    engine::Ref<engine::MeshRenderer> LuggageMesh;
    engine::Ref<engine::MeshRenderer> BigLuggageMesh;

    void Initialize(game::GameManager& gameManager) override;
    void Activate(int level);
    void UpdateColorByLevel();
    void SetLuggageToMiniGame();
    // Thrown onto a spot: flies there in 0.35 s, then the landing test.
    void Place(const glm::vec3& toPlacePosition);
    void CheckMerge();
    void Merge(RunnerLuggage& toRunnerLuggage);
    void Evolve(int value);
    void Fall();
    void Die();
    void SetRed(bool useForce);
    void SelfDeSpawn(float delay);

    void OnSpawn() override;
    void OnDeSpawn() override;

    Landing LastLanding() const { return mLastLanding; }
    // The body colour last applied.
    glm::vec4 BodyColor() const;
    // Colour index (0-based) for a level with `colorCount` colours.
    static std::size_t ColorIndex(int level, std::size_t colorCount);

protected:
    void OnDestroy() override;

private:
    void Stay(bool withSign);
    void SpawnPassengerSign(int value);
    void ApplyBodyColor(const glm::vec4& color);
    void StopTweens();

    engine::MaterialPropertyBlock mMpb;
    Landing mLastLanding = Landing::None;
    engine::Ref<game::PlayerManager> mPlayerManager;
    engine::Ref<game::PoolManager> mPoolManager;
};

} // namespace game
