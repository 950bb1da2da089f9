/*
 * Builds a row of template copies under a new "Path" object, which hangs below the active level or
 * at the scene's root when there is none. Positions are measured from the manager's own place and
 * forward axis. The optional level end is placed by the same measure and then initialized by hand.
 * Missing templates end the work early, and whatever was already created stays.
 */
#include "game/airport/PathManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/core/GameManager.h"
#include "game/runner/Level.h"
#include "game/runner/LevelManager.h"

namespace game {

void PathManager::CreateStraightPath(int stepCount) {
    if (!HasCreatePath) return;
    game::GameManager* hub = GameManager();
    game::Level* level = (hub && hub->LevelManager) ? hub->LevelManager->GetActivatedLevel() : nullptr;
    engine::Scene& scene = GetScene();
    engine::GameObject& path =
        scene.CreateGameObject("Path", level ? &level->GetTransform() : nullptr);

    engine::Transform& self = GetTransform();
    const glm::vec3 origin = self.Position() + StartPointOffset;
    const glm::vec3 forward = self.Forward();
    for (int i = 0; i < stepCount; ++i) {
        if (PathStepObject.empty() || !scene.HasTemplate(PathStepObject)) break;
        engine::GameObject* step = scene.Instantiate(PathStepObject, &path.GetTransform());
        if (!step) break;
        // The first step stands on the origin itself; with the default length the next ones follow
        // at 13.75 and 27.5 m.
        step->GetTransform().SetPosition(origin + forward * (StepLenght * static_cast<float>(i)));
        // The identity rotation (w comes first): steps follow the manager's direction in position
        // but do not turn with it.
        step->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    if (!HasLevelEnd || LevelEndObject.empty() || !scene.HasTemplate(LevelEndObject)) return;
    engine::GameObject* end = scene.Instantiate(LevelEndObject, &path.GetTransform());
    if (!end) return;
    // Half a step and 1 m beyond the last step's position. Three steps of 13.75 m give 6.875 +
    // 27.5 + 1 = 35.375 m.
    const float along = StepLenght * 0.5f + StepLenght * static_cast<float>(stepCount - 1) + 1.0f;
    end->GetTransform().SetPosition(origin + forward * along);
    end->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (hub)
        if (auto* behaviour = end->GetComponent<CustomBehaviour>()) behaviour->Initialize(*hub);
}

} // namespace game
