#pragma once
#include "game/runner/CollectableBase.h"

namespace game {

// A money collectable; a tower carries one. Deactivating it hides it.
class CollectableMoney : public CollectableBase {
public:
    void Initialize(game::GameManager& gameManager) override;
    void Activate() override {}
    void InteractedWithPlayer() override {}
    void Deactivate() override;
};

} // namespace game
