#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/CustomBehaviour.h"
#include "game/runner/IInteractable.h"

namespace engine {
class TextLabel;
} // namespace engine

namespace game {

class PoolManager;

class LevelEndStep;
class LuggageGroup;
class RunnerLuggage;

// A stand on a level-end step. Tickets that hit it add their level to its counter and
// stack luggage in front of it, one piece per fifth of the limit (at most five, each at
// the level of the ticket that reached that fifth); at the limit it sinks and its step
// counts as passed. The character touching a stand that still stands completes the level.
//   Standing -> (counter reaches the limit) Sunk, or Standing -> (touched) Touched.
class LevelEndStand : public CustomBehaviour, public IInteractable {
public:
    static constexpr int MaxLuggageLines = 5;
    static constexpr float SinkDepth = -10.0f;
    static constexpr float SinkDuration = 0.2f;

    int Limit = 0;
    engine::Ref<engine::TextLabel> LimitText; // "counter/limit"
    int TicketCounter = 0;
    engine::Ref<game::LevelEndStep> Parent;
    engine::Ref<game::LuggageGroup> LuggageGroup;
    engine::Ref<engine::Transform> LuggagePosition;
    engine::Ref<engine::Transform> Pipe;

    // Base initialisation, then the luggage group's.
    void Initialize(game::GameManager& gameManager) override;
    void SetParent(game::LevelEndStep& step);
    void SetLimit(int limit);
    void UpdateLimitText();
    // A pooled luggage of `value` at LuggagePosition; nullptr when the pool has none.
    game::RunnerLuggage* CreateLuggageByLevel(int value);

    // --- the interactable contract
    void Activate() override {}
    // Sinks the stand: collider off, down 10 units, its step passed.
    void Deactivate() override;
    // The character ran into it: collider off, level completed.
    void InteractedWithPlayer() override;
    void InteractedWithBullet(int value) override;
    // The ticket flies into the pipe, shrinking, and goes back to the pool.
    void BulletInteraction(game::Ticket& ticket) override;

    int LastActivatedLine() const { return mLastActivatedLine; }
    // Luggage lines reached by a counter: floor(counter / limit x 5), at most five.
    static int LinesFor(int counter, int limit);

    // Sunk or touched: both are final.
    bool IsDone() const { return mDone; }

private:
    int mLastActivatedLine = 0;
    bool mDone = false;
    engine::Ref<game::PoolManager> mPoolManager;
};

} // namespace game
