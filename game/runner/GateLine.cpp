/*
 * Pulses one line piece of a gate and gives it the material of the gate's kind.
 */
#include "game/runner/GateLine.h"

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"

namespace game {

void GateLine::Initialize(game::GameManager& gameManager) {
    PoolObject::Initialize(gameManager);
}

void GateLine::PunchScale(int i) {
    engine::Transform* mesh = Mesh.Get();
    if (!mesh) return;
    engine::Tweens::Kill(*mesh);
    // A pulse killed midway leaves the mesh partly swollen, so the next one has to start from
    // scale 1 again.
    mesh->SetLocalScale(glm::vec3(1.0f));
    engine::Tweens::Scale(*mesh, glm::vec3(1.08f, 1.08f, 1.36f), 0.08f)
        .SetDelay(static_cast<float>(i) * 0.03f)
        .SetLoops(2, engine::LoopType::Yoyo);
}

void GateLine::SetMaterial(GateType type) {
    engine::MeshRenderer* renderer = MeshRenderer.Get();
    if (!renderer) return;
    const auto& material = type == GateType::Range ? BlueMat : PurpleMat;
    if (material) renderer->SetSharedMaterial(material);
}

} // namespace game
