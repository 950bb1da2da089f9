#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "game/camera/CameraOption.h"
#include "game/core/CustomBehaviour.h"
#include "game/core/Enums.h"

namespace engine {
class VirtualCamera;
}

namespace game {

class PlayerManager;

// Owns the game's two virtual cameras. The runner camera frames the runner character:
// its framing follows the phase of the level (one CameraOption per CameraTypes value,
// applied with tweens), it gets a few seconds of extra smoothing when its target
// changes, and it can shake. The idle camera looks at the airport: it is live while the
// game is in idle mode (it outranks the runner camera whenever its object is shown) and
// glides to each newly unlocked unit.
//
// The runner camera's follow, aim and noise settings are parts of the engine's
// VirtualCamera itself, so the manager works on the camera directly.
class CameraManager : public CustomBehaviour {
public:
    static constexpr float IdleCameraX = -657.0f;      // where a move to a unit puts the idle camera
    static constexpr float IdleCameraMoveTime = 1.0f;   // seconds
    static constexpr float IdleCameraResetTime = 0.1f;  // seconds
    static constexpr glm::vec3 IdleCameraHome{-662.5f, 17.4f, -11.0f}; // the idle camera's start

    CameraTypes CurrentCameraType = CameraTypes::Runner; // the scene value is applied at initialisation
    std::vector<CameraOption> CameraOptions;
    engine::Ref<engine::VirtualCamera> IdleCamera;

    // The camera that options, targets and shakes act on (scene data).
    void SetRunnerCamera(engine::VirtualCamera* camera);
    engine::VirtualCamera* RunnerCamera() const { return mRunnerCamera.Get(); }
    engine::Transform* Target() const { return mTarget.Get(); }

    // Subscribes to the mode changes (and the airport's camera requests), then frames the
    // runner camera with CurrentCameraType.
    void Initialize(game::GameManager& gameManager) override;

    // Applies that type's option to the runner camera with tweens.
    void TranslateCamera(CameraTypes type);
    // The first record of that type; a record of zeros when there is none.
    CameraOption GetCameraOption(CameraTypes type) const;
    CameraOption GetCurrentCameraOption() const { return GetCameraOption(CurrentCameraType); }
    // A new target for the runner camera with mDurationForChangeTarget seconds (real time)
    // of extra smoothing.
    void SwitchTarget(engine::Transform* target);
    // Field of view to FOV in mDurationForChangeFOV seconds.
    void UpdateFOV(float FOV);
    // Follow offset from the current option and the follow target's scale.
    void ChangeScale();
    // Shakes the runner camera at `intensity`, fading linearly to still over `time`
    // seconds. Intensity 0 ends any shake at once.
    void ShakeCamera(float intensity, float time);
    void ShakeTest() { ShakeCamera(5.0f, 1.0f); }
    // Glides the idle camera to world depth z (and x -657) in one second, replacing any
    // move still under way.
    void MoveIdleCameraTo(float z);
    void SwitchCamera() {}
    void SwitchTarget() {}

private:
    void CustomInitialize();
    void SetTarget();
    void SetDamping(float value);
    void ResetDamping();
    void OnGameModeChanged(GameMode mode);

    engine::Ref<engine::VirtualCamera> mRunnerCamera;
    engine::Ref<engine::Transform> mTarget;
    float mDurationForChangeTarget = 2.0f;
    float mDurationForChangeFOV = 2.0f;
    bool mIsFinalPos = false; // kept with the manager; nothing reads it
    engine::RoutineHandle mResetDamping;
    engine::TweenHandle mShake;
    engine::Subscriptions mSubscriptions;
    engine::Ref<game::PlayerManager> mPlayerManager;
};

} // namespace game
