#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "game/core/Enums.h"
#include "game/pool/PoolObject.h"

namespace engine {
class Material;
class MeshRenderer;
class Transform;
} // namespace engine

namespace game {

class Door;

// A decorative line piece of a gate's frame. It takes the material of its gate's kind
// and can pulse, one piece after the other, when the gate asks for it.
class GateLine : public PoolObject {
public:
    engine::Ref<engine::MeshRenderer> MeshRenderer;
    engine::Ref<engine::Transform> Mesh; // the visible piece that pulses
    std::shared_ptr<engine::Material> PurpleMat; // rate gates
    std::shared_ptr<engine::Material> BlueMat;   // range gates
    std::shared_ptr<engine::Material> SoftBlueMat;
    engine::Ref<game::Door> Gate;
    int Order = 0;

    void Initialize(game::GameManager& gameManager) override;
    void OnSpawn() override {}
    void OnDeSpawn() override {}

    // After i x 0.03 s the piece swells to (1.08, 1.08, 1.36) in 0.08 s and comes back.
    void PunchScale(int i);
    // Range gates are blue, rate gates purple.
    void SetMaterial(GateType type);
};

} // namespace game
