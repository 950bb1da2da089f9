#pragma once
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "game/pool/PoolObject.h"

namespace engine {
class Collider;
class MeshRenderer;
class TextLabel;
class TrailRenderer;
} // namespace engine

namespace game {

class VibrationsManager;

class PlayerManager;
class PoolManager;
class SoundManager;

// A thrown ticket: a pooled object that the throwing hand takes into the hand and
// throws straight ahead along world +z. It flies until the range the character had at
// the moment of the throw, measured from the character's ticket spawn point, and hits
// the first interactable it touches with its level as the strength of the hit.
//
// In pool -> (spawned into the hand) in hand: CanFly false, follows the hand, collider
// off -> (Throw) flying, collider on -> (hit) flying without collider, or taken by the
// interactable -> back in the pool at the range end (or by the interactable).
// Left-hand tickets are the same component on models that are never thrown or pooled.
class Ticket : public PoolObject {
public:
    // Flight stops once the end point is no more than this far ahead (world units).
    static constexpr float ArrivalDistance = 0.01f;

    int Level = 0;                 // strength of the hit
    float Speed = 15.0f;           // units per second along world +z
    float BaseRotateSpeed = 540.0f; // degrees per second of spin about its own vertical axis
    engine::Ref<engine::TextLabel> LevelText; // "+{Level}"
    std::vector<glm::vec4> Colors; // entry i is the colour of level i + 1
    bool CanFly = false;           // from the throw until the ticket is back in the pool
    bool CanActivateTrail = true;  // false: activating the ticket switches its trail off
    engine::Ref<engine::TrailRenderer> TrailRenderer;

    // Base initialisation, then the per-renderer colour block. Once per copy.
    void Initialize(game::GameManager& gameManager) override;
    // Takes a level and shows it.
    void Activate(int level);
    // Colour by level (clamped to the list), "+N" with the unclamped level, trail fading
    // out behind in the same colour.
    void UpdateColorByLevel();
    // The colour of a level from a colour list: levels above the list use the last
    // colour, levels of 0 or below the first; white for an empty list.
    static glm::vec4 ColorForLevel(const std::vector<glm::vec4>& colors, int level);

    // A stand's pipe takes the ticket: it slides into `point` shrinking to nothing over
    // 0.5 s, then goes back to the pool.
    void SwallowInto(const glm::vec3& point);

    void OnSpawn() override;
    void OnDeSpawn() override;

    // Leaves the hand and starts flying to the current character's range end.
    void Throw();

    // The flight's end point (only its z counts).
    const glm::vec3& Destination() const { return mDist; }
    // The colour last applied; white before the first UpdateColorByLevel.
    const glm::vec4& CurrentColor() const { return mColor; }

protected:
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Collider* OwnCollider();
    engine::MeshRenderer* Renderer();

    std::optional<engine::MaterialPropertyBlock> mMpb;
    glm::vec3 mDist{0.0f};
    glm::vec4 mColor{1.0f};
    engine::Ref<engine::Collider> mCollider;
    engine::Ref<engine::MeshRenderer> mRenderer;
    engine::Ref<game::PlayerManager> mPlayerManager;
    engine::Ref<game::PoolManager> mPoolManager;
    engine::Ref<game::SoundManager> mSoundManager;
    engine::Ref<game::VibrationsManager> mVibrationsManager;
};

} // namespace game
