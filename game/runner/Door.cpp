/*
 * Runs a gate that tickets first unlock and then improve. While it is locked, UpdateValue wears
 * down Health; at zero SetCanInteract opens it, and later hits add to Value instead. Interacted
 * ends its use: an open gate gives Value to the player as fire rate or range, a locked one turns
 * red and gives nothing. CanInteract and mInteracted steer all of this, and ResetForReUse puts
 * both back to false before it rebuilds the health and the look.
 */
#include "game/runner/Door.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/ImageQuad.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/core/RemoteConfigManager.h"
#include "game/pool/PoolManager.h"
#include "game/runner/DoorGroup.h"
#include "game/runner/GateLine.h"
#include "game/runner/LevelManager.h"
#include "game/runner/Player.h"
#include "game/runner/Ticket.h"
#include "game/save/IncrementalData.h"
#include "game/save/IncrementalManager.h"
#include "game/save/PlayerManager.h"
#include "game/feedback/VibrationsManager.h"

namespace game {

namespace {

// Green marks an open gate, Red one touched while locked, Grey one that is used up.
constexpr glm::vec4 Green{0.0f, 1.0f, 0.0f, 1.0f};
constexpr glm::vec4 Red{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 Grey{0.5f, 0.5f, 0.5f, 1.0f};

// This helper and the next skip empty references, so a gate may leave such parts unassigned.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.Get()) go->SetActive(active);
}

void SetQuadColor(const engine::Ref<engine::ImageQuad>& quad, const glm::vec4& color) {
    if (engine::ImageQuad* q = quad.Get()) q->Color = color;
}

} // namespace

// Each ticket power level above 1 adds the template health once more, and hardness scales the sum.
// Health 10 at level 3 gives 30, and hardness 1.25 makes that 37.5, rounded to 38; a product of
// 2.5 would round to 2. Zero or negative results become 0, which ResetForReUse treats as a gate
// open from the start.
int Door::FullHealth(int templateHealth, int ticketPowerLevel, float hardness) {
    // The added part goes through single precision and is truncated.
    const float added = static_cast<float>(templateHealth) * static_cast<float>(ticketPowerLevel - 1);
    const int scaled = templateHealth + static_cast<int>(added);
    // rint rounds in the default mode: to nearest, halves to the even neighbour.
    const float full = std::rint(hardness * static_cast<float>(scaled));
    return full > 0.0f ? static_cast<int>(full) : 0;
}

std::string Door::ValueCaption(int value) {
    // Zero gets no plus sign, and negative numbers bring their own: 3 gives "+3", 0 gives "0", -2
    // gives "-2".
    return value > 0 ? "+" + std::to_string(value) : std::to_string(value);
}

void Door::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    mVibrationsManager = gameManager.VibrationsManager;
    mIncrementalManager = gameManager.IncrementalManager;
    mPlayerManager = gameManager.PlayerManager;
    mPoolManager = gameManager.PoolManager;
    // Comes after the managers are stored, since the health calculation reads the ticket power
    // level through mIncrementalManager.
    CustomInitialize();
}

void Door::CustomInitialize() {
    mMaterialPropertyBlock = engine::MaterialPropertyBlock{};
    // The hardness must be known before the reset, which multiplies it into the health.
    InitializeRemoteConfig();
    ResetForReUse();
    if (engine::Transform* colliderObject = ColliderObject.Get()) colliderObject->SetLocalScale({1.0f, 1.0f, 0.0f});
}

void Door::InitializeRemoteConfig() {
    // Stays at 1, which leaves the health unscaled, unless both the remote config and the level
    // manager are there.
    mHardnessLevel = 1.0f;
    game::GameManager* hub = GameManager();
    if (!hub) return;
    const game::RemoteConfigManager* remote = hub->RemoteConfigManager.Get();
    const game::LevelManager* levels = hub->LevelManager.Get();
    if (remote && levels) mHardnessLevel = remote->GetGateHealthMultiplier(levels->CurrentLevelNumber);
}

int Door::TicketPowerLevel() const {
    game::IncrementalManager* upgrades = mIncrementalManager.Get();
    // Level 1 is the neutral fallback, at which FullHealth adds nothing.
    if (!upgrades) return 1;
    const game::IncrementalData* power = upgrades->GetIncrementalData(IncrementalTypes::TicketPower);
    return power ? power->Level : 1;
}

// A negative mTemplateHealth means the template value has not been captured yet. With template 10,
// level 2 and hardness 1, each reset gives 20, where scaling the scaled value would give 40 the
// second time.
void Door::CalculateHealth() {
    // The template health is kept: a second reset scales the template value again
    // rather than the already scaled one.
    if (mTemplateHealth < 0) mTemplateHealth = DefaultHealth;
    DefaultHealth = FullHealth(mTemplateHealth, TicketPowerLevel(), mHardnessLevel);
}

void Door::ResetForReUse() {
    if (engine::Transform* colliderObject = ColliderObject.Get()) colliderObject->GetGameObject().SetActive(true);
    Value = DefaultValue;
    CalculateHealth();
    mHealthChange = 0;
    mInteracted = false;
    CanInteract = false;
    // Follows CalculateHealth, which has just replaced DefaultHealth with the scaled figure.
    Health = DefaultHealth;
    SetBarFill(0.0f);

    // A Type beyond the end of either list leaves no active object or falls back to white, instead
    // of reading out of range.
    const auto typeIndex = static_cast<std::size_t>(Type);
    mActiveObject = typeIndex < GateObjects.size() ? GateObjects[typeIndex] : engine::Ref<engine::GameObject>{};
    SetColor(typeIndex < Colors.size() ? Colors[typeIndex] : glm::vec4(1.0f));
    SetActive(GrayObject, false);
    SetActive(RedObject, false);
    SetActive(GreenObject, false);
    SetActive(mActiveObject, true);

    SetName();
    SetMultiplier(Value);
    SetHealth();

    SetQuadColor(LockBG, LockedColor);
    SetQuadColor(UnlockBG, SpentColor);
    SetQuadColor(BarImage, LockedColor);

    if (engine::TextLabel* up = UpNameText.Get()) up->GetGameObject().SetActive(false);
    if (engine::TextLabel* name = NameText.Get()) name->GetGameObject().SetActive(true);
    SetActive(BarHolder, true);
    if (engine::TextLabel* value = MultiplierText.Get())
        if (engine::Transform* parent = value->GetTransform().Parent()) parent->SetLocalScale(glm::vec3(1.0f));

    if (engine::ParticleSystem* vfx = VFX.Get()) {
        vfx->GetGameObject().SetActive(true);
        vfx->Play();
    }
    ChangeDarkSoft(false);

    // A gate without health opens at once. This has to stay last, because the steps above would
    // put the locked colours and CanInteract back.
    if (DefaultHealth == 0) {
        SetCanInteract();
        if (engine::Transform* header = HeaderCanvasGroup.Get()) header->GetGameObject().SetActive(false);
    }
}

void Door::SetName() {
    if (engine::TextLabel* name = NameText.Get()) name->Text = DoorName;
    if (engine::TextLabel* up = UpNameText.Get()) up->Text = DoorName;
}

void Door::SetMultiplier(int value) {
    engine::TextLabel* label = MultiplierText.Get();
    if (!label) return;
    label->Text = ValueCaption(value);
    engine::Transform& t = label->GetTransform();
    // Ends a tween still running from an earlier hit, which would otherwise go on writing the same
    // scale.
    engine::Tweens::Kill(t);
    t.SetLocalScale(glm::vec3(0.5f));
    // Two yoyo loops go out and back: 0.5 to 0.7 and again to 0.5, 0.3 seconds in all.
    engine::Tweens::Scale(t, 0.7f, 0.15f).SetLoops(2, engine::LoopType::Yoyo);
}

// Shows damage done rather than health left: 15 left of 20 reads "5 / 20".
void Door::SetHealth() {
    if (engine::TextLabel* label = HealthText.Get())
        label->Text = std::to_string(DefaultHealth - Health) + " / " + std::to_string(DefaultHealth);
    if (engine::Transform* header = HeaderCanvasGroup.Get()) {
        engine::Tweens::Kill(*header);
        // Back to full size first, so a pulse cut off halfway does not leave the header enlarged.
        header->SetLocalScale(glm::vec3(1.0f));
        engine::Tweens::Scale(*header, 1.1f, 0.1f).SetLoops(2, engine::LoopType::Yoyo);
    }
}

void Door::SetColor(const glm::vec4& color) {
    mColor = color;
    const auto typeIndex = static_cast<std::size_t>(Type);
    // The glow takes the colour of the gate's type, not the one passed in, so it does not follow
    // green, red or grey.
    if (engine::ParticleSystem* glow = LineGlow.Get(); glow && typeIndex < Colors.size())
        glow->StartColor = engine::ColorRange(Colors[typeIndex]);
    for (const auto& ref : MeshRenderers) {
        engine::MeshRenderer* renderer = ref.Get();
        if (!renderer) continue;
        // Starts from the renderer's current block, so its other overrides survive the colour
        // change.
        mMaterialPropertyBlock = renderer->GetPropertyBlock();
        mMaterialPropertyBlock.SetColor(engine::Material::BaseColor, color);
        renderer->SetPropertyBlock(mMaterialPropertyBlock);
    }
}

// The two sets are opposites: opening the gate shows the dark objects and hides the soft ones.
void Door::ChangeDarkSoft(bool isActive) {
    for (const auto& dark : DarkObjects) SetActive(dark, isActive);
    for (const auto& soft : SoftObjects) SetActive(soft, !isActive);
}

void Door::SetBarFill(float fill) {
    // Clamped because the damage can exceed the health: 24 of 20 would be 1.2 and stretch the bar
    // past its full width.
    mBarFill = std::clamp(fill, 0.0f, 1.0f);
    if (engine::ImageQuad* bar = BarImage.Get()) {
        engine::Transform& t = bar->GetTransform();
        glm::vec3 scale = t.LocalScale();
        scale.x = mBarFill;
        t.SetLocalScale(scale);
    }
}

// Restarts from 0.5 whatever the current scale, swells to `to` and returns, taking twice
// `duration`.
void Door::Pulse(float to, float duration, bool outBack) {
    engine::Transform& t = Transform();
    engine::Tweens::Kill(t);
    t.SetLocalScale(glm::vec3(0.5f));
    auto tween = engine::Tweens::Scale(t, to, duration).SetLoops(2, engine::LoopType::Yoyo);
    if (outBack) tween.SetEase(engine::Ease::OutBack);
}

void Door::SetCanInteract() {
    CanInteract = true;
    if (engine::ParticleSystem* vfx = VFX.Get()) vfx->StartColor = engine::ColorRange(Green);
    SetQuadColor(LockBG, SpentColor);
    SetQuadColor(UnlockBG, UnlockedColor);
    SetQuadColor(BarImage, UnlockedColor);
    ChangeDarkSoft(true);
    SetColor(Green);
    SetActive(GreenObject, true);
    Pulse(0.6f, 0.25f, false);
}

// With health 20 and hits of 6, Health goes 14, 8, 2 and then below zero: the fourth hit opens the
// gate and the fifth is the first to raise Value. Once the gate has been touched or deactivated,
// hits are ignored.
void Door::UpdateValue(int effect, int endValue) {
    if (mInteracted) return;
    if (CanInteract) {
        Value += effect;
        Pulse(0.55f, 0.1f, true);
        SetMultiplier(Value);
    } else {
        mHealthChange += effect;
        if (Health > 0) {
            Health -= effect;
            if (Health <= 0) {
                SetCanInteract();
                // Set before SetHealth writes the label, which would otherwise read "24 / 20" in
                // that example.
                Health = 0;
            }
            SetHealth();
        }
        // The unlocking hit's surplus is not added to the value.
        SetBarFill(DefaultHealth > 0 ? static_cast<float>(mHealthChange) / static_cast<float>(DefaultHealth) : 1.0f);
    }
    // A hit gate is worth at least 1 (the label keeps what it showed).
    if (endValue == 1 && Value == 0) Value = 1;
}

void Door::Interacted() {
    // Set first in either case, so no later hit can change the value or the health.
    mInteracted = true;
    if (CanInteract) {
        if (game::GameManager* hub = GameManager()) ++hub->Statistics.GatesTaken;
        VibrationsManager::PlayThrough(mVibrationsManager.Get(), engine::HapticTypes::LightImpact);
        if (game::DoorGroup* group = ParentGroup.Get()) group->DeActiveGroup(*this);
        Pulse(0.6f, 0.25f, false);
        game::PlayerManager* players = mPlayerManager.Get();
        if (game::Player* player = players ? players->CurrentPlayer.Get() : nullptr) {
            // Every type other than Rate goes to range.
            if (Type == GateType::Rate) player->IncreaseInLevelFireRate(static_cast<float>(Value));
            else player->IncreaseInLevelRange(static_cast<float>(Value));
        }
        DeactivateGate(false);
    } else {
        SetColor(Red);
        SetActive(RedObject, true);
        SetActive(mActiveObject, false);
    }
}

// The flag picks the final look, green when true and grey when false. Either way the gate stops
// taking hits and its own collider is switched off.
void Door::DeactivateGate(bool withInteraction) {
    mInteracted = true;
    SetActive(mActiveObject, false);
    if (withInteraction) {
        SetColor(Green);
        SetActive(GreenObject, true);
    } else {
        SetColor(Grey);
        SetActive(GrayObject, true);
    }
    if (engine::Collider* own = Collider()) own->SetEnabled(false);
}

void Door::SetIcon() {
    if (engine::ImageQuad* icon = Icon.Get()) {
        icon->SetEnabled(true);
        icon->Image = DoorIcon;
    }
}

// Plays from piece lineIndex - 1 down to piece 0, handing each its step number: 3 gives pieces 2,
// 1, 0 with steps 0, 1, 2. Skipped pieces still use up a step, so 5 on a gate of three starts at
// piece 2 with step 2. Zero or less does nothing.
void Door::PunchAnim(int lineIndex) {
    const int count = static_cast<int>(GateLines.size());
    for (int j = 0; j < lineIndex; ++j) {
        const int line = lineIndex - 1 - j;
        if (line < 0 || line >= count) continue; // more pieces asked for than the gate has
        if (game::GateLine* piece = GateLines[static_cast<std::size_t>(line)].Get()) piece->PunchScale(j);
    }
}

// Only returns the ticket to its pool; health and value change through UpdateValue.
void Door::BulletInteraction(game::Ticket& ticket) {
    if (game::PoolManager* pool = mPoolManager.Get()) pool->DeSpawnItem(&ticket);
}

} // namespace game
