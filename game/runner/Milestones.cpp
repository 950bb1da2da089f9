/*
 * Swaps the layout's placeholder milestones for randomly drawn template copies at set-up. The list
 * works as a queue: each placeholder leaves at the front and its replacement joins at the back, so
 * after one full round the original order is restored. The level manager supplies both the
 * template names and the live layout that receives the copies, so its reference is stored before
 * the swap starts.
 */
#include "game/runner/Milestones.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/core/GameManager.h"
#include "game/runner/LayoutParts.h"
#include "game/runner/Level.h"
#include "game/runner/LevelManager.h"
#include "game/runner/LevelPrefab.h"
#include "game/runner/Milestone.h"

namespace game {

void Milestones::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    mLevelManager = gameManager.LevelManager;
    // The layout is set up before its level slot is shown: "active" is active below here.
    MilestoneList = ActivePartsBelow<game::Milestone>(GetGameObject());
    RandomizeMilestones();
}

void Milestones::RandomizeMilestones() {
    game::GameManager* hub = GameManager();
    game::LevelManager* levels = mLevelManager.Get();
    if (!hub || MilestoneList.empty()) return;
    if (!levels || levels->MilestonePrefabs.empty()) {
        engine::Log::Error("Milestones: \"" + GetGameObject().Name() +
                           "\" has placeholders but the level manager lists no milestone template");
        return;
    }
    // The copies go under the live layout's container; this one when the layout has none.
    engine::Transform* container = &Transform();
    // Each link of this chain may be missing, in which case the copies stay under this container.
    if (game::Level* level = levels->GetActivatedLevel())
        if (game::LevelPrefab* layout = level->TempLevelPrefab.Get())
            if (game::Milestones* own = layout->Milestones.Get()) container = &own->GetTransform();

    engine::Scene& scene = GetScene();
    // The count is fixed up front because the list grows again during the loop. Two placeholders A
    // and B go from {A, B} to {B, A'} and then to {A', B'}, and the loop stops before it reaches a
    // copy.
    const std::size_t n = MilestoneList.size();
    for (std::size_t k = 0; k < n; ++k) {
        game::Milestone* placeholder = MilestoneList.front().Get();
        MilestoneList.erase(MilestoneList.begin());
        if (!placeholder) continue;

        const auto& names = levels->MilestonePrefabs;
        const std::string& name = names[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(names.size())))];
        engine::GameObject* copy = scene.Instantiate(name, container);
        game::Milestone* milestone = copy ? copy->GetComponent<game::Milestone>() : nullptr;
        if (!milestone) {
            engine::Log::Error("Milestones: template \"" + name + "\" does not make a milestone");
            // A copy without a milestone component is removed at once, so it does not stay in the
            // scene beside the placeholder that keeps its place.
            if (copy) scene.DestroyImmediate(*copy);
            MilestoneList.emplace_back(placeholder); // keep the place rather than lose it
            continue;
        }
        engine::Transform& from = placeholder->GetTransform();
        // The pose is set before Initialize, so set-up already sees the copy where it will stand.
        milestone->GetTransform().SetPositionAndRotation(from.Position(), from.Rotation());
        milestone->Initialize(*hub);
        // The neighbouring platforms belong to the layout, not to the template. Without this
        // hand-over they would not move along when the milestone shifts onto the grid.
        milestone->PreviousPlatform = placeholder->PreviousPlatform;
        milestone->NextPlatform = placeholder->NextPlatform;
        MilestoneList.emplace_back(milestone);
        scene.Destroy(placeholder->GetGameObject());
    }
}

} // namespace game
