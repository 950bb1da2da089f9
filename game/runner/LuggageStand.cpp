/*
 * Turns ticket hits into stacked luggage, then empties itself onto the belt when the runner
 * arrives. A hit goes through InteractedWithBullet, which takes the last entry of LuggageGroups or
 * starts a new one, spawns a piece from the pool, moves the passenger queue on and updates the
 * counter. InteractedWithPlayer runs one timed tween sequence that hands the holders to the belt
 * and sends the passengers off. The tween callbacks hold Refs and look the objects up again,
 * because the stand or a passenger may be gone by the time they run.
 */
#include "game/runner/LuggageStand.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Tweens.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/core/Utilities.h"
#include "game/pool/PoolManager.h"
#include "game/runner/Level.h"
#include "game/runner/LevelManager.h"
#include "game/runner/LevelPrefab.h"
#include "game/runner/LuggageGroup.h"
#include "game/runner/LuggageHolder.h"
#include "game/runner/LuggageStandPassenger.h"
#include "game/runner/Player.h"
#include "game/runner/RunnerLuggage.h"
#include "game/runner/Ticket.h"
#include "game/save/PlayerManager.h"

namespace game {

float LuggageStand::HopDuration(float fireRate) {
    // A rate of 2 gives a hop of 0.5 s; the fallback keeps a rate of 0 from dividing by zero.
    return 1.0f / (fireRate > 0.0f ? fireRate : Constants::TICKET_BASE_FIRE_RATE);
}

void LuggageStand::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    mPoolManager = gameManager.PoolManager;
    mPlayerManager = gameManager.PlayerManager;
    mLevelManager = gameManager.LevelManager;
    HandlePassengers();
    HandleGroups();
}

void LuggageStand::HandlePassengers() {
    game::GameManager* hub = GameManager();
    if (Passengers.size() < RotatingPassengers || Passengers.size() > PassengerPoints.size())
        engine::Log::Error("LuggageStand: \"" + GetGameObject().Name() + "\" needs at least four passengers and a queue spot for each (" +
            std::to_string(Passengers.size()) + " passengers, " + std::to_string(PassengerPoints.size()) + " spots)");
    for (const auto& ref : Passengers)
        if (game::LuggageStandPassenger* p = ref.Get(); p && hub) p->Initialize(*hub);
    // A mismatch is logged but does not stop the set-up: 6 passengers with 5 spots place 5, and
    // the first 4 of those form the hop queue.
    const std::size_t placed = std::min(Passengers.size(), PassengerPoints.size());
    for (std::size_t i = 0; i < placed; ++i) {
        game::LuggageStandPassenger* p = Passengers[i].Get();
        engine::Transform* spot = PassengerPoints[i].Get();
        if (p && spot) p->UpdatePos(spot->Position(), static_cast<int>(i));
    }
    RotPass.assign(Passengers.begin(), Passengers.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(placed, RotatingPassengers)));
}

void LuggageStand::HandleGroups() {
    if (LuggageGroups.empty()) {
        CreateNewGroup();
        return;
    }
    game::GameManager* hub = GameManager();
    // Stacks placed in the scene keep their own UpperLuggageLimit; UpperStackLimit applies to
    // those made by CreateNewGroup.
    for (const auto& ref : LuggageGroups)
        if (game::LuggageGroup* group = ref.Get(); group && hub) group->Initialize(*hub);
}

game::LuggageGroup* LuggageStand::CreateNewGroup() {
    engine::GameObject* instance = GetScene().Instantiate(LuggageGroupPrefab, &Transform());
    game::LuggageGroup* group = instance ? instance->GetComponent<game::LuggageGroup>() : nullptr;
    if (!group) {
        engine::Log::Error("LuggageStand: no luggage group template \"" + LuggageGroupPrefab + "\"");
        // An instance without the component would otherwise stay in the scene as a child of the
        // stand.
        if (instance) GetScene().DestroyImmediate(*instance);
        return nullptr;
    }
    engine::Transform& t = group->GetTransform();
    t.SetEulerAngles({0.0f, 180.0f, 0.0f});
    t.SetLocalPosition(glm::vec3(0.0f));
    if (game::GameManager* hub = GameManager()) group->Initialize(*hub);
    LuggageGroups.emplace_back(group);
    // A group's own limit defaults to 0, which refuses luggage, so it is set before anyone asks
    // CanAddNewLuggage.
    group->UpperLuggageLimit = UpperStackLimit;
    return group;
}

// Frees local z 0 for the next stack: stacks at 0 and -1.03 go to -1.03 and -2.06.
void LuggageStand::MoveGroupsBehind() {
    for (const auto& ref : LuggageGroups)
        if (game::LuggageGroup* group = ref.Get()) group->MoveGroupBehind();
}

void LuggageStand::AddLuggageToGroup(game::LuggageGroup& luggageGroup, game::RunnerLuggage& runnerLuggage) {
    luggageGroup.AddLuggage(runnerLuggage);
}

// The piece starts under the pool's transform and stays there until a group takes it. Returns
// nullptr when there is no pool or the pool yields no piece.
game::RunnerLuggage* LuggageStand::CreateLuggageByLevel(int value) {
    game::PoolManager* pool = mPoolManager.Get();
    if (!pool) return nullptr;
    const glm::vec3 at = LuggageTransform ? LuggageTransform->Position() : Transform().Position();
    auto* luggage = pool->SpawnItem<game::RunnerLuggage>(ObjectTypes::RunnerLuggage, at, &pool->GetTransform(), true);
    if (luggage) luggage->Activate(value);
    return luggage;
}

void LuggageStand::InteractedWithBullet(int value) {
    if (engine::Transform* pipe = Pipe.Get()) Utilities::ScaleUpDownAnimation(pipe->GetGameObject());

    game::LuggageGroup* group = LuggageGroups.empty() ? nullptr : LuggageGroups.back().Get();
    if (!group || !group->CanAddNewLuggage()) {
        // The move comes before the creation, or the new stack would step back as well and leave
        // the front place empty. With a limit of 5 and an empty stack to start from, this happens
        // on the sixth piece.
        MoveGroupsBehind();
        group = CreateNewGroup();
    }
    if (group)
        if (game::RunnerLuggage* luggage = CreateLuggageByLevel(value)) {
            AddLuggageToGroup(*group, *luggage);
            if (game::GameManager* hub = GameManager()) ++hub->Statistics.LuggageStacked;
        }

    UpdatePassengerPosses();
    // The total grows by the level, not by one: hits of 1 and 3 show 4 with two pieces stacked.
    mTotalLuggageCount += value;
    if (engine::TextLabel* counter = LuggageCounter.Get()) counter->Text = std::to_string(mTotalLuggageCount);
}

void LuggageStand::BulletInteraction(game::Ticket& ticket) {
    ticket.SwallowInto(Pipe ? Pipe->Position() : Transform().Position());
}

float LuggageStand::CurrentFireRate() const {
    game::PlayerManager* players = mPlayerManager.Get();
    const game::Player* player = players ? players->CurrentPlayer.Get() : nullptr;
    return player ? player->FireRate : Constants::TICKET_BASE_FIRE_RATE;
}

// Takes the front passenger out of RotPass for the length of its hop and moves the rest up one
// spot. With A, B, C, D waiting, a hit sends A up and puts B, C, D on spots 0, 1, 2. Once A has
// finished it rejoins at the back, hidden, and the next hit shows it again on spot 2 behind C and
// D.
void LuggageStand::UpdatePassengerPosses() {
    // Every waiting passenger may still be hopping (hits come faster than hops end):
    // the luggage is stacked all the same and the queue waits for the next hit.
    if (RotPass.empty() || PassengerPoints.empty()) return;
    // Copied before the erase, because the tween still needs the passenger after it has left the
    // queue.
    engine::Ref<game::LuggageStandPassenger> hopping = RotPass.front();
    RotPass.erase(RotPass.begin());

    if (game::LuggageStandPassenger* p = hopping.Get()) {
        engine::Transform& t = p->GetTransform();
        const float duration = HopDuration(CurrentFireRate());
        engine::Ref<game::LuggageStand> self(this);
        engine::Tweens::Sequence()
            .Append(engine::Tweens::MoveY(t, HopHeight, duration).SetEase(engine::Ease::Linear))
            .Join(engine::Tweens::Rotate(t, {0.0f, 720.0f, 0.0f}, duration, engine::RotateMode::FullTurn)
                      .SetRelative()
                      .SetEase(engine::Ease::Linear))
            .SetTarget(t)
            .OnComplete([self, hopping] {
                game::LuggageStand* stand = self.Get();
                game::LuggageStandPassenger* passenger = hopping.Get();
                if (!stand || !passenger) return;
                passenger->GetGameObject().SetActive(false);
                // Rejoining here rather than at the start keeps a passenger from being picked
                // again in mid-hop.
                stand->RotPass.push_back(hopping);
                if (engine::Transform* last = stand->PassengerPoints.back().Get())
                    passenger->GetTransform().SetPosition(last->Position());
            });
    }

    for (std::size_t i = 0; i < RotPass.size() && i < PassengerPoints.size(); ++i) {
        game::LuggageStandPassenger* p = RotPass[i].Get();
        engine::Transform* spot = PassengerPoints[i].Get();
        if (!p) continue;
        p->GetGameObject().SetActive(true);
        if (spot) p->GetTransform().SetPosition(spot->Position());
        p->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f));
    }
}

engine::Transform* LuggageStand::LiveLayout() const {
    game::LevelManager* levels = mLevelManager.Get();
    game::Level* level = levels ? levels->GetActivatedLevel() : nullptr;
    game::LevelPrefab* layout = level ? level->TempLevelPrefab.Get() : nullptr;
    return layout ? &layout->GetTransform() : nullptr;
}

void LuggageStand::InteractedWithPlayer() {
    if (mEmptied) return;
    // Set before the sequence is built, so a second contact cannot start the emptying again.
    mEmptied = true;
    if (engine::Collider* own = Collider()) own->SetEnabled(false);
    for (const auto& ref : LuggageGroups)
        if (game::LuggageGroup* group = ref.Get()) group->UpdateColor(PlayerInteractionColor);

    engine::Transform& t = Transform();
    // Without a belt point the target is the stand's current x, so the slide keeps its 0.5 s but
    // goes nowhere.
    const float beltX = BeltMovePoint ? BeltMovePoint->Position().x : t.Position().x;
    engine::Ref<game::LuggageStand> self(this);
    auto forPassengers = [self](auto action) {
        if (game::LuggageStand* stand = self.Get())
            for (const auto& ref : stand->Passengers)
                if (game::LuggageStandPassenger* p = ref.Get()) action(*p);
    };

    // Times from the start: push at 0, slide from 0.1 to 0.6 s, tilt until 0.85 s, holders sent to
    // the belt at 0.85 s, tilt back until 1.35 s, then the stacks shrink in another 0.15 s. The
    // inserted callback fires at 0.5 s, still during the slide, and does not lengthen the
    // sequence.
    engine::Tweens::Sequence()
        .AppendCallback([self, forPassengers] {
            game::LuggageStand* stand = self.Get();
            engine::Transform* layout = stand ? stand->LiveLayout() : nullptr;
            // Passengers left under the stand would slide and tilt with it, so they move to the
            // layout first.
            forPassengers([layout](game::LuggageStandPassenger& p) {
                if (layout) p.GetTransform().SetParent(layout, true);
                p.PushStand();
            });
        })
        .AppendInterval(0.1f)
        .Append(engine::Tweens::MoveX(t, beltX, 0.5f))
        .Append(engine::Tweens::Rotate(t, {0.0f, 180.0f, -30.0f}, 0.25f))
        .AppendCallback([self] {
            game::LuggageStand* stand = self.Get();
            if (!stand) return;
            for (const auto& ref : stand->LuggageGroups) {
                game::LuggageGroup* group = ref.Get();
                game::LuggageHolder* holder = group ? group->LuggageHolder.Get() : nullptr;
                if (!holder) continue;
                const glm::vec3 to = stand->BeltLuggagePoint ? stand->BeltLuggagePoint->Position()
                                                             : holder->GetTransform().Position();
                holder->MoveToBelt(to);
            }
        })
        .Append(engine::Tweens::Rotate(t, {0.0f, 180.0f, 0.0f}, 0.5f))
        .InsertCallback(0.5f, [forPassengers] { forPassengers([](game::LuggageStandPassenger& p) { p.LeaveStand(0.0f); }); })
        .AppendCallback([self] {
            game::LuggageStand* stand = self.Get();
            if (!stand) return;
            // With a live layout the holders have already been moved out of their groups, so the
            // bases shrink without the luggage.
            for (const auto& ref : stand->LuggageGroups)
                if (game::LuggageGroup* group = ref.Get()) engine::Tweens::Scale(group->GetTransform(), 0.0f, 0.15f);
        })
        .SetEase(engine::Ease::Linear)
        .SetTarget(t);
}

} // namespace game
