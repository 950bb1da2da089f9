#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "game/core/CustomBehaviour.h"
#include "game/core/Enums.h"
#include "game/runner/IInteractable.h"

namespace engine {
class GameObject;
class ImageQuad;
class MeshRenderer;
class ParticleSystem;
class TextLabel;
class Texture;
} // namespace engine

namespace game {

class VibrationsManager;

class IncrementalManager;
class PlayerManager;
class PoolManager;

class DoorGroup;
class GateLine;

// One gate of a gate set across the track.
//   Locked (health > 0; tickets wear it down) -> Unlocked (each ticket adds its level to
//   the value) -> Spent (the character ran through: the value goes to its fire rate or
//   range; the gate greys and loses its collider).
//   Locked -> Refused (the character ran through a locked gate: red, nothing given).
//   Locked or Unlocked -> Spent without effect (another gate of the set was taken).
// A gate without health starts unlocked. The full health is the template health scaled
// by the ticket power upgrade (tickets hit harder as it grows, so the number of hits
// stays the same) and by the level's remote gate multiplier.
class Door : public CustomBehaviour, public IInteractable {
public:
    static constexpr glm::vec4 LockedColor{1.0f, 49.0f / 255.0f, 49.0f / 255.0f, 1.0f};
    static constexpr glm::vec4 UnlockedColor{0.0f, 228.0f / 255.0f, 5.0f / 255.0f, 1.0f};
    static constexpr glm::vec4 SpentColor{0.545f, 0.545f, 0.545f, 1.0f};

    int Value = 0;         // added to the character when taken
    int Health = 0;        // remaining health while locked; 0 once unlocked
    int DefaultHealth = 0; // template health; the full health once initialised
    int DefaultValue = 0;  // template value
    GateType Type = GateType::Rate;
    std::string DoorName;
    bool CanInteract = false; // unlocked

    engine::Ref<engine::TextLabel> NameText;
    engine::Ref<engine::TextLabel> UpNameText;
    engine::Ref<engine::TextLabel> MultiplierText; // "+N"
    engine::Ref<engine::TextLabel> HealthText;     // "damage / full"
    std::shared_ptr<engine::Texture> DoorIcon;
    engine::Ref<engine::ImageQuad> Icon;
    // The health bar. Its fill is shown by the x scale of its object (pivot on the left).
    engine::Ref<engine::ImageQuad> BarImage;
    engine::Ref<engine::GameObject> BarHolder;
    engine::Ref<engine::ImageQuad> LockBG;
    engine::Ref<engine::ImageQuad> UnlockBG;
    engine::Ref<engine::Transform> ColliderObject;
    engine::Ref<game::DoorGroup> ParentGroup;
    engine::Ref<engine::ParticleSystem> VFX;
    engine::Ref<engine::ParticleSystem> LineGlow;
    engine::Ref<engine::GameObject> GreenObject;
    engine::Ref<engine::GameObject> RedObject;
    engine::Ref<engine::GameObject> GrayObject;
    std::vector<engine::Ref<engine::GameObject>> GateObjects; // one look per GateType
    std::vector<engine::Ref<engine::MeshRenderer>> MeshRenderers;
    std::vector<engine::Ref<engine::GameObject>> DarkObjects; // shown when unlocked
    std::vector<engine::Ref<engine::GameObject>> SoftObjects; // shown when locked
    std::vector<glm::vec4> Colors;                            // one per GateType
    std::vector<engine::Ref<game::GateLine>> GateLines;
    engine::Ref<engine::Transform> HeaderCanvasGroup;

    void Initialize(game::GameManager& gameManager) override;
    void InitializeRemoteConfig();
    void ResetForReUse();
    void CalculateHealth();
    void SetName();
    void SetMultiplier(int value);
    void SetHealth();
    void SetColor(const glm::vec4& color);
    void ChangeDarkSoft(bool isActive);
    void SetCanInteract();
    void UpdateValue(int effect, int endValue);
    void Interacted();
    void DeactivateGate(bool withInteraction);
    void SetIcon();
    void PunchAnim(int lineIndex);

    // IInteractable
    void Activate() override {}
    void Deactivate() override {}
    void InteractedWithPlayer() override { Interacted(); }
    void InteractedWithBullet(int value) override { UpdateValue(value, 1); }
    void BulletInteraction(game::Ticket& ticket) override;

    // Full health of a gate: template health times the ticket power level (through single
    // precision, truncated), then times the level's multiplier, rounded half to even.
    // Never below 0.
    static int FullHealth(int templateHealth, int ticketPowerLevel, float hardness);
    // "+5", "0", "-2".
    static std::string ValueCaption(int value);

    // The character ran through, or another gate of the set was taken: tickets no longer count.
    bool IsInteracted() const { return mInteracted; }
    int HealthChange() const { return mHealthChange; }
    float HardnessLevel() const { return mHardnessLevel; }
    // Share of the health worn down, 0..1.
    float BarFillAmount() const { return mBarFill; }
    // The colour last given to the tinted parts.
    const glm::vec4& CurrentColor() const { return mColor; }

private:
    void CustomInitialize();
    void SetBarFill(float fill);
    void Pulse(float to, float duration, bool outBack);
    int TicketPowerLevel() const;

    engine::MaterialPropertyBlock mMaterialPropertyBlock;
    int mHealthChange = 0;
    bool mInteracted = false;
    engine::Ref<engine::GameObject> mActiveObject;
    float mHardnessLevel = 1.0f;
    float mBarFill = 0.0f;
    glm::vec4 mColor{1.0f};
    int mTemplateHealth = -1; // DefaultHealth as the template gave it; kept so a reset scales it once
    engine::Ref<game::IncrementalManager> mIncrementalManager;
    engine::Ref<game::PlayerManager> mPlayerManager;
    engine::Ref<game::PoolManager> mPoolManager;
    engine::Ref<game::VibrationsManager> mVibrationsManager;
};

} // namespace game
