#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "game/core/CustomBehaviour.h"
#include "game/runner/IInteractable.h"

namespace engine {
class TextLabel;
}

namespace game {

class PoolManager;
class PlayerManager;
class LevelManager;

class LuggageGroup;
class LuggageStandPassenger;
class RunnerLuggage;

// A luggage stand beside the track: a counter with a queue of passengers, a pipe that
// swallows tickets and luggage stacks in front of it.
//   Waiting (collider on): every ticket becomes a luggage piece of its level on the front
//   stack (a full front stack moves back and a new one is started) and the front
//   passenger hops to the back of the queue.
//   -> (the runner reaches it) Emptying: collider off; the stand slides to the belt, tips
//   its stacks onto it, and its passengers leave (1.35 s) -> Empty.
class LuggageStand : public CustomBehaviour, public IInteractable {
public:
    static constexpr int RotatingPassengers = 4;
    static constexpr float HopHeight = 3.0f;

    engine::Ref<engine::TextLabel> LuggageCounter;
    std::vector<engine::Ref<game::LuggageStandPassenger>> Passengers; // queue order
    std::vector<engine::Ref<engine::Transform>> PassengerPoints;      // spot i of passenger i
    std::vector<engine::Ref<game::LuggageGroup>> LuggageGroups;       // oldest first; the last is filled
    int UpperStackLimit = 5;
    engine::Ref<engine::Transform> LuggageTransform; // where new pieces appear
    std::string LuggageGroupPrefab;                  // template of a new stack
    engine::Ref<engine::Transform> Pipe;
    std::vector<engine::Ref<game::LuggageStandPassenger>> RotPass; // waiting to hop, front first
    glm::vec4 PlayerInteractionColor{0.3f, 0.8f, 0.4f, 1.0f};
    // The conveyor belt beside the stand: the stand slides to the x of BeltMovePoint and
    // its stacks go onto BeltLuggagePoint. Without them the stand empties where it stands.
    engine::Ref<engine::Transform> BeltMovePoint;
    engine::Ref<engine::Transform> BeltLuggagePoint;

    // Base initialisation, the passengers' queue, then the stacks.
    void Initialize(game::GameManager& gameManager) override;
    void HandlePassengers();
    void HandleGroups();
    game::LuggageGroup* CreateNewGroup();
    void MoveGroupsBehind();
    void AddLuggageToGroup(game::LuggageGroup& luggageGroup, game::RunnerLuggage& runnerLuggage);
    game::RunnerLuggage* CreateLuggageByLevel(int value);
    void UpdatePassengerPosses();

    void Activate() override {}
    void Deactivate() override {}
    void InteractedWithBullet(int value) override;
    void BulletInteraction(game::Ticket& ticket) override;
    void InteractedWithPlayer() override;

    int TotalLuggageCount() const { return mTotalLuggageCount; }
    bool Emptied() const { return mEmptied; }
    // Seconds a passenger's hop lasts for a fire rate (1 / rate; the base rate's hop when
    // the rate is not above 0).
    static float HopDuration(float fireRate);

private:
    float CurrentFireRate() const;
    engine::Transform* LiveLayout() const;

    int mTotalLuggageCount = 0;
    bool mEmptied = false;
    engine::Ref<game::PoolManager> mPoolManager;
    engine::Ref<game::PlayerManager> mPlayerManager;
    engine::Ref<game::LevelManager> mLevelManager;
};

} // namespace game
