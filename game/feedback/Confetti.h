#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/CustomBehaviour.h"
#include "game/core/Enums.h"

namespace engine {
class GameObject;
} // namespace engine

namespace game {

// The celebration of a completed level: a copy of one chosen confetti effect under each
// spawn point when the level is completed, all of them gone again on the return to the
// main menu. The effects are scene templates (engine::Scene::RegisterTemplate), three
// families of six colours, each family's list indexed by the ConfettiColors value.
class Confetti : public CustomBehaviour {
public:
    bool UseConfetti = true;
    ConfettiTypes ConfettiType = ConfettiTypes::Explosion;
    ConfettiColors ConfettiColor = ConfettiColors::Rainbow;
    std::vector<engine::Ref<engine::GameObject>> SpawnPointList;
    // Template names per family, one per colour in ConfettiColors order.
    std::vector<std::string> Directional;
    std::vector<std::string> Explosion;
    std::vector<std::string> Fountain;
    // Family name (the ConfettiTypes member name) to its list; filled by Initialize.
    std::map<std::string, std::vector<std::string>> ConfettiDict;

    using CustomBehaviour::Initialize;
    // Stores the hub, fills ConfettiDict and follows level completion and the return to
    // the menu.
    void Initialize(game::GameManager& gameManager) override;

    // The template of the chosen family and colour; empty when the family's list has no
    // entry for the colour.
    std::string GetSelectedConfetti() const;
    // Places a copy of the selected template under every spawn point, in list order
    // (nothing when UseConfetti is off).
    void ActivateConfetties();
    // Destroys every copy placed by the last celebration.
    void DestroyConfetties();

    // The copies of the current celebration that still exist.
    std::vector<engine::GameObject*> SpawnedConfetti() const;
    // Celebrations held since start-up (completed levels with confetti on).
    int BurstCount() const { return mBurstCount; }

private:
    std::string mSelectedConfetti;
    std::vector<engine::Ref<engine::GameObject>> mSpawnedConfettiList;
    int mBurstCount = 0;
    engine::Subscriptions mSubscriptions;
};

} // namespace game
