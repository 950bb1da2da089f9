/*
 * Spawns confetti copies when a level is completed and removes them on the return to the main
 * menu. Initialising builds the lookup from family name to template list and subscribes to both
 * hub events. A celebration looks up its template, clears earlier copies and records each new one,
 * and that record is what the later removal works from.
 */
#include "game/feedback/Confetti.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/GameManager.h"

namespace game {

// The lists are copied into ConfettiDict, so templates changed afterwards take effect only after
// another Initialize. Clearing the subscriptions keeps a repeated call from answering one
// completion twice.
void Confetti::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    ConfettiDict.clear();
    ConfettiDict[std::string(ToString(ConfettiTypes::Directional))] = Directional;
    ConfettiDict[std::string(ToString(ConfettiTypes::Explosion))] = Explosion;
    ConfettiDict[std::string(ToString(ConfettiTypes::Fountain))] = Fountain;
    mSubscriptions.Clear();
    mSubscriptions += gameManager.OnLevelCompleted.Subscribe([this] { ActivateConfetties(); });
    mSubscriptions += gameManager.OnResetToMainMenu.Subscribe([this] { DestroyConfetties(); });
}

std::string Confetti::GetSelectedConfetti() const {
    const auto family = ConfettiDict.find(std::string(ToString(ConfettiType)));
    if (family == ConfettiDict.end()) return {};
    const auto index = static_cast<std::size_t>(ConfettiColor);
    // A family may hold fewer templates than there are colours: with four entries, a colour of
    // value 4 yields the empty name, which the caller treats as no effect.
    if (!IsDefined(ConfettiColor) || index >= family->second.size()) return {};
    return family->second[index];
}

void Confetti::ActivateConfetties() {
    if (!UseConfetti) return;
    mSelectedConfetti = GetSelectedConfetti();
    // A second completion without a return to the menu in between must not leave the
    // first copies behind with nothing to remove them.
    DestroyConfetties();
    // Counted before the template check, so a celebration without an effect to show still counts.
    ++mBurstCount;
    if (mSelectedConfetti.empty()) {
        engine::Log::Warning("Confetti: no effect for the chosen family and colour");
        return;
    }
    engine::Scene& scene = GetScene();
    for (const engine::Ref<engine::GameObject>& point : SpawnPointList) {
        engine::GameObject* spawn = point.Get();
        if (!spawn) continue;
        // Only copies that were really created are recorded; an empty spawn point is passed over
        // without stopping the rest.
        if (engine::GameObject* copy = scene.Instantiate(mSelectedConfetti, &spawn->GetTransform()))
            mSpawnedConfettiList.emplace_back(copy);
    }
}

void Confetti::DestroyConfetties() {
    for (const engine::Ref<engine::GameObject>& copy : mSpawnedConfettiList)
        if (engine::GameObject* live = copy.Get()) GetScene().Destroy(*live);
    mSpawnedConfettiList.clear();
}

std::vector<engine::GameObject*> Confetti::SpawnedConfetti() const {
    std::vector<engine::GameObject*> live;
    // A copy may still be reachable while its destruction is under way, so it is filtered out
    // here.
    for (const engine::Ref<engine::GameObject>& copy : mSpawnedConfettiList)
        if (engine::GameObject* object = copy.Get(); object && !object->IsBeingDestroyed()) live.push_back(object);
    return live;
}

} // namespace game
