/*
 * Builds a small scene in which the camera manager can run, and lets tests step it frame by frame.
 * The constructor first puts the process-wide time, input, screen and service state into a known
 * condition, then creates the objects and links them to the hub. Tests set their camera options,
 * call Initialize on the managers they need and then use Frames. The destructor takes the services
 * out again, because they point into this object.
 */
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/platform/MemoryHaptics.h"
#include "engine/platform/MemorySettings.h"
#include "engine/platform/Services.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/feedback/VibrationsManager.h"
#include "game/runner/InputManager.h"
#include "game/save/PlayerManager.h"

namespace game::testing {

// The camera part of the game scene: the hub with its input, player and vibrations
// managers, the main camera with its brain, the runner and idle virtual cameras and the
// camera manager, wired as the game scene wires them (the managers are not initialised yet).
class CameraScene {
public:
    CameraScene() {
        // This state is static and outlives a test, so a time scale of 0 or a touch left by an
        // earlier one would carry over.
        engine::Time::Reset();
        engine::Time::SetFixedStep(true);
        engine::Time::SetTimeScale(1.0f);
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::Services::InstallSettings(&Settings);
        engine::Services::InstallHaptics(&Haptics);

        auto& cameraObject = Scene.CreateGameObject("Main Camera");
        cameraObject.Tag = engine::Camera::MainCameraTag;
        MainCamera = &cameraObject.AddComponent<engine::Camera>();
        cameraObject.AddComponent<engine::CameraBrain>();

        auto& root = Scene.CreateGameObject("GameManager");
        Hub = &root.AddComponent<GameManager>();
        Input = &Scene.CreateGameObject("InputManager").AddComponent<InputManager>();
        Hub->InputManager = Input;
        Players = &Scene.CreateGameObject("PlayerManager").AddComponent<PlayerManager>();
        Players->CurrentGameMode = GameMode::Idle;
        Hub->PlayerManager = Players;
        Vibrations = &Scene.CreateGameObject("VibrationsManager").AddComponent<VibrationsManager>();
        Hub->VibrationsManager = Vibrations;

        RunnerCamera = &Scene.CreateGameObject("RunnerCamera").AddComponent<engine::VirtualCamera>();
        // Lower than the idle camera's 20, so the idle camera wins when active. That one starts
        // inactive, which leaves the runner camera in view.
        RunnerCamera->Priority = 10;
        auto& idleObject = Scene.CreateGameObject("IdleCamera");
        idleObject.GetTransform().SetPosition(CameraManager::IdleCameraHome);
        IdleCamera = &idleObject.AddComponent<engine::VirtualCamera>();
        IdleCamera->Priority = 20;
        idleObject.SetActive(false);

        Cameras = &Scene.CreateGameObject("CameraManager").AddComponent<CameraManager>();
        Cameras->IdleCamera = IdleCamera;
        Cameras->SetRunnerCamera(RunnerCamera);
        Hub->CameraManager = Cameras;
        Target = &Scene.CreateGameObject("Target").GetTransform();
    }
    ~CameraScene() {
        engine::Time::SetTimeScale(1.0f);
        engine::Services::InstallSettings(nullptr);
        engine::Services::InstallHaptics(nullptr);
    }

    void Frames(int count) { Scene.RunFrames(count); }
    // Adds 0.5 before the cast so that a product just below a whole number is not cut down: 1.9 s
    // gives 114 frames, even if the float product were 113.99999.
    static int FramesOf(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

    engine::MemorySettings Settings;
    engine::MemoryHaptics Haptics;
    // Declared after Settings and Haptics, so it is destroyed before them. The pointers below
    // refer to components created in it and are of no use once it is gone.
    engine::Scene Scene;
    engine::Camera* MainCamera = nullptr;
    GameManager* Hub = nullptr;
    InputManager* Input = nullptr;
    PlayerManager* Players = nullptr;
    VibrationsManager* Vibrations = nullptr; // not initialised: vibration on
    engine::VirtualCamera* RunnerCamera = nullptr;
    engine::VirtualCamera* IdleCamera = nullptr;
    CameraManager* Cameras = nullptr;
    engine::Transform* Target = nullptr;
};

} // namespace game::testing
