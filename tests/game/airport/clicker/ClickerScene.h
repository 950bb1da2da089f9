#pragma once
#include <optional>
#include <vector>

#include "engine/effects/ParticleSystem.h"
#include "engine/platform/MemoryHaptics.h"
#include "engine/platform/Services.h"
#include "game/airport/ClickerManager.h"
#include "game/core/Constants.h"
#include "game/feedback/VibrationsManager.h"
#include "game/runner/InputManager.h"
#include "tests/game/airport/passengers/PassengerScene.h"

namespace game::testing {

// The airport with its people plus the tap boost: the clicker, input and vibrations
// managers on the hub, one boost particle effect over each of the two areas, every boost
// state the manager raises kept in Raised, and the haptics kept in memory. The game is
// in idle mode and accepts gameplay input.
class ClickerScene : public PassengerScene {
public:
    // `vibrationState`: the stored vibration switch the game starts with; none when absent.
    explicit ClickerScene(std::optional<int> vibrationState = std::nullopt) {
        if (vibrationState) Settings.SetInt(Constants::VIBRATION_STATE, *vibrationState);
        engine::Services::InstallHaptics(&Haptics);
        Hub.ClickerManager =
            &Scene.CreateGameObject("ClickerManager", &Hub.GetTransform()).AddComponent<game::ClickerManager>();
        Hub.InputManager =
            &Scene.CreateGameObject("InputManager", &Hub.GetTransform()).AddComponent<game::InputManager>();
        Hub.VibrationsManager =
            &Scene.CreateGameObject("VibrationsManager", &Hub.GetTransform()).AddComponent<game::VibrationsManager>();
        Player().CurrentGameMode = GameMode::Idle;
        for (game::Area* area : {static_cast<game::Area*>(Xray), static_cast<game::Area*>(Gates)}) {
            auto& stream = Scene.CreateGameObject("ClickerParticle", &area->GetTransform())
                               .AddComponent<engine::ParticleSystem>();
            stream.PlayOnAwake = false;
            Particles.push_back(&stream);
            Areas().AirportClickerParticles.emplace_back(&stream);
        }
        Clicker().ConnectAirport(Areas());
        mRecord = Clicker().OnClickerStateChanged.Subscribe([this](bool state) { Raised.push_back(state); });
        StartAirport();
        Haptics.Clear(); // the units that open at start-up have had theirs
        Input().Interactable = true;
    }
    ~ClickerScene() { engine::Services::InstallHaptics(nullptr); }

    game::ClickerManager& Clicker() { return *Hub.ClickerManager; }
    game::InputManager& Input() { return *Hub.InputManager; }

    int PlayingParticles() const {
        int playing = 0;
        for (const engine::ParticleSystem* p : Particles) playing += p->IsPlaying() ? 1 : 0;
        return playing;
    }

    engine::MemoryHaptics Haptics;
    std::vector<bool> Raised;
    std::vector<engine::ParticleSystem*> Particles;

private:
    engine::Subscription mRecord;
};

} // namespace game::testing
