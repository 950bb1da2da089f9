/*
 * Controls two virtual cameras. The runner camera takes its field of view, offset, pose, damping
 * and target flags from the CameraOption of a camera type, while the idle camera slides to
 * positions requested by the area manager. Game mode changes switch the idle camera's object on
 * and off and send the runner camera to its runner option. Most runner methods do nothing without
 * a camera, so SetRunnerCamera should come before Initialize for the first target and option to
 * reach it.
 */
#include "game/camera/CameraManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tween/Tweens.h"
#include "game/airport/AreaManager.h"
#include "game/camera/CameraTweenUtilities.h"
#include "game/core/GameManager.h"
#include "game/runner/Player.h"
#include "game/save/PlayerManager.h"

namespace game {

void CameraManager::SetRunnerCamera(engine::VirtualCamera* camera) { mRunnerCamera.Reset(camera); }

void CameraManager::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    mPlayerManager = gameManager.PlayerManager;
    (void)mIsFinalPos;
    mSubscriptions += gameManager.OnGameModeChanged.Subscribe([this](GameMode mode) { OnGameModeChanged(mode); });
    // The area manager must already be set in the game manager at this point, otherwise idle
    // camera moves are not subscribed to.
    if (game::AreaManager* areas = gameManager.AreaManager.Get())
        mSubscriptions += areas->OnIdleCameraMoveRequested.Subscribe([this](float z) { MoveIdleCameraTo(z); });
    CustomInitialize();
}

void CameraManager::CustomInitialize() {
    // The level manager builds the first layout before this manager is initialised, so
    // that layout could not hand its character over: take it here, without the extra
    // smoothing of a target change (the camera starts on it).
    game::PlayerManager* players = mPlayerManager.Get();
    game::Player* player = players ? players->CurrentPlayer.Get() : nullptr;
    // A target that was set earlier is kept; the current player only fills an empty slot.
    if (player && player->CameraTransform && !mTarget) {
        mTarget = player->CameraTransform;
        SetTarget();
    }
    TranslateCamera(CurrentCameraType);
}

// The first option of the type wins if there are duplicates. An unknown type yields a default
// option with type value 0, so callers need no null check.
CameraOption CameraManager::GetCameraOption(CameraTypes type) const {
    for (const CameraOption& option : CameraOptions)
        if (option.CameraType == type) return option;
    CameraOption none;
    none.CameraType = static_cast<CameraTypes>(0);
    return none;
}

void CameraManager::TranslateCamera(CameraTypes type) {
    const CameraOption o = GetCameraOption(type);
    if (engine::VirtualCamera* camera = mRunnerCamera.Get()) {
        CameraTweenUtilities::DoFOV(*camera, o);
        CameraTweenUtilities::DoOffset(*camera, o);
        CameraTweenUtilities::DoPos(*camera, o);
        // A look-at option gets its angle through the utilities; any other option turns to its
        // fixed rotation.
        if (o.isLookAt) CameraTweenUtilities::DoAngle(*camera, o);
        else engine::Tweens::Rotate(camera->GetTransform(), o.Rotation, o.Time).SetEase(o.Ease);
    }
    // Recorded even without a camera, and only after the tweens above have been started from the
    // option looked up by type.
    CurrentCameraType = type;
}

void CameraManager::SwitchTarget(engine::Transform* target) {
    mTarget.Reset(target);
    const CameraOption o = GetCurrentCameraOption();
    engine::VirtualCamera* camera = mRunnerCamera.Get();
    if (camera && o.isLookAt) camera->HorizontalDamping = camera->VerticalDamping = mDurationForChangeTarget;
    // Damping goes up before the new target is assigned, so the camera glides to it instead of
    // jumping.
    SetDamping(mDurationForChangeTarget);
    SetTarget();
    // One pending reset: a second change within the smoothing gets its full smoothing too.
    StopRoutine(mResetDamping);
    // Runs on unscaled time, so slow motion or a pause in game time does not prolong the
    // smoothing.
    mResetDamping = InvokeUnscaled(mDurationForChangeTarget, [this] { ResetDamping(); });
}

void CameraManager::SetTarget() {
    engine::VirtualCamera* camera = mRunnerCamera.Get();
    engine::Transform* target = mTarget.Get();
    // A null target leaves Follow and LookAt as they were, so SwitchTarget with null does not
    // detach the camera.
    if (!camera || !target) return;
    const CameraOption o = GetCurrentCameraOption();
    if (o.isFollow) camera->Follow = target;
    if (o.isLookAt) camera->LookAt = target;
}

// Writes only the axes the option enables; the others keep their present damping.
void CameraManager::SetDamping(float value) {
    engine::VirtualCamera* camera = mRunnerCamera.Get();
    if (!camera) return;
    const CameraOption o = GetCurrentCameraOption();
    if (o.isDampingX) camera->FollowDamping.x = value;
    if (o.isDampingY) camera->FollowDamping.y = value;
    if (o.isDampingZ) camera->FollowDamping.z = value;
}

void CameraManager::ResetDamping() {
    // The pending call is the one running now, so its handle is dropped and a later SwitchTarget
    // has nothing stale to stop.
    mResetDamping = {};
    const CameraOption o = GetCurrentCameraOption();
    engine::VirtualCamera* camera = mRunnerCamera.Get();
    if (camera && o.isLookAt) camera->HorizontalDamping = camera->VerticalDamping = 0.0f;
    SetDamping(o.DampingValue);
}

void CameraManager::UpdateFOV(float FOV) {
    if (engine::VirtualCamera* camera = mRunnerCamera.Get())
        CameraTweenUtilities::DoFOV(*camera, FOV, mDurationForChangeFOV);
}

void CameraManager::ChangeScale() {
    engine::VirtualCamera* camera = mRunnerCamera.Get();
    engine::Transform* target = camera ? camera->Follow.Get() : nullptr;
    if (!target) return;
    const CameraOption o = GetCurrentCameraOption();
    const glm::vec3 s = target->LocalScale();
    // The scale pushes the camera outwards on the side it is already on: with scale 2, an x offset
    // of 3 becomes 5, -3 becomes -5, and 0 stays centred. Depth always subtracts, so -8 becomes
    // -10.
    const float x = o.Offset.x > 0.0f ? o.Offset.x + s.x : (o.Offset.x < 0.0f ? o.Offset.x - s.x : 0.0f);
    camera->FollowOffset = {x, o.Offset.y + s.y, o.Offset.z - s.z};
}

void CameraManager::ShakeCamera(float intensity, float time) {
    engine::VirtualCamera* camera = mRunnerCamera.Get();
    if (!camera) return;
    // A running fade would write its own gain over the new one.
    mShake.Kill();
    // Set before the tween is created, since the fade runs from the gain it reads down to 0.
    camera->AmplitudeGain = intensity;
    engine::VirtualCamera* noise = camera;
    mShake = engine::Tweens::To(
        *camera, [noise] { return noise->AmplitudeGain; }, [noise](float gain) { noise->AmplitudeGain = gain; },
        0.0f, time)
                 .SetEase(engine::Ease::Linear);
}

void CameraManager::MoveIdleCameraTo(float z) {
    engine::VirtualCamera* camera = IdleCamera.Get();
    if (!camera) return;
    engine::Transform& idle = camera->GetTransform();
    // Stops an earlier slide where it is, without jumping to its end, so the new one starts from
    // the visible position.
    engine::Tweens::Kill(idle, false);
    // X and Z are separate tweens of equal length, which leaves the camera's height alone.
    engine::Tweens::MoveZ(idle, z, IdleCameraMoveTime).SetEase(engine::Ease::Linear).SetUpdate(engine::UpdateType::Late);
    engine::Tweens::MoveX(idle, IdleCameraX, IdleCameraMoveTime)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(engine::UpdateType::Late);
}

// Every mode other than Idle is treated as a runner mode. Returning to Idle only shows the idle
// camera again and leaves the runner camera's settings untouched.
void CameraManager::OnGameModeChanged(GameMode mode) {
    engine::VirtualCamera* idle = IdleCamera.Get();
    if (mode == GameMode::Idle) {
        if (idle) idle->GetGameObject().SetActive(true);
        return;
    }
    if (idle) idle->GetGameObject().SetActive(false);
    TranslateCamera(CameraTypes::Runner);
    // The idle camera travels home while its object is inactive, so the move is not seen.
    if (idle) engine::Tweens::Move(idle->GetTransform(), IdleCameraHome, IdleCameraResetTime);
}

} // namespace game
