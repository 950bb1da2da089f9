/*
 * Creates the tap presentation that Type selects and routes the input manager's presses to it.
 * Set-up first tears down whatever an earlier set-up left, so it can be repeated, then creates the
 * object, keeps a reference to it, initialises its component and subscribes to presses last. A
 * creation that fails logs an error and returns before that subscription, so presses then reach
 * nothing. Teardown and touch handling both go through the stored references, so an object that
 * has gone in the meantime is skipped.
 */
#include "game/core/TapOnTime.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/core/GameManager.h"
#include "game/levelend/TapOnTimeController.h"
#include "game/levelend/Target.h"
#include "game/runner/InputManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPanel.h"

namespace game {

namespace {
// The reference can outlast its object, so only a live one is handed to its scene; the reference
// ends up empty in either case.
void DestroyIfAlive(engine::Ref<engine::GameObject>& object) {
    if (engine::GameObject* go = object.Get()) go->GetScene().Destroy(*go);
    object.Reset(nullptr);
}
} // namespace

// The subscriptions go first, so no press is forwarded to a presentation being removed. With
// nothing created both references are empty and the call has no effect.
void TapOnTime::Deactivate() {
    mSubscriptions.Clear();
    DestroyIfAlive(mCurrentTarget);
    DestroyIfAlive(mCurrentTapOnTimeController);
}

void TapOnTime::InitializeCustomOptions() {
    Deactivate();
    // The set-up reads the managers it needs once, here; a mechanic with no hub (not
    // initialised through the game options) builds its presentation without them.
    game::GameManager* hub = GameManager();
    game::UIManager* screens = nullptr;
    game::InputManager* input = nullptr;
    if (hub) {
        screens = hub->UIManager.Get();
        input = hub->InputManager.Get();
    }
    switch (Type) {
    case TapOnTimeTypes::Type3D: {
        engine::GameObject* target = GetScene().Instantiate(Target3D);
        if (!target) {
            engine::Log::Error("TapOnTime: no template \"" + Target3D + "\" for the 3D target");
            return;
        }
        target->GetTransform().SetPositionAndRotation(TargetPosition, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        mCurrentTarget = target;
        // Without a hub the target still stands in the level but is left uninitialised.
        if (game::Target* t = target->GetComponent<game::Target>(); t && hub) t->Initialize(*hub);
        break;
    }
    case TapOnTimeTypes::Type2D: {
        // The alignment's value is the list index; with two templates a value of 2 is refused here
        // instead of reading past the end.
        const auto index = static_cast<std::size_t>(Alignment);
        if (index >= TapOnTimeControllerList.size()) {
            engine::Log::Error("TapOnTime: no gauge template for the alignment " + std::string(ToString(Alignment)));
            return;
        }
        game::UIPanel* hud = screens ? screens->GetPanel(Panels::Hud) : nullptr;
        if (!hud) {
            engine::Log::Error("TapOnTime: there is no HUD panel to put the gauge on");
            return;
        }
        engine::GameObject* gauge = GetScene().Instantiate(TapOnTimeControllerList[index], &hud->GetTransform());
        if (!gauge) {
            engine::Log::Error("TapOnTime: no template \"" + TapOnTimeControllerList[index] + "\" for the gauge");
            return;
        }
        mCurrentTapOnTimeController = gauge;
        if (game::TapOnTimeController* c = gauge->GetComponent<game::TapOnTimeController>(); c && hub)
            c->Initialize(*hub);
        break;
    }
    }
    // The press position is dropped, since only the moment of the tap counts. The handler captures
    // this object and lives in mSubscriptions, so Deactivate ends it.
    if (input)
        mSubscriptions += input->OnPressStarted.Subscribe([this](glm::vec3) { OnTouched(); });
}

// Type is read at the time of the touch: if it was changed after set-up, the other reference is
// empty and the tap does nothing until InitializeCustomOptions runs again.
void TapOnTime::OnTouched() {
    switch (Type) {
    case TapOnTimeTypes::Type2D:
        if (engine::GameObject* gauge = mCurrentTapOnTimeController.Get())
            if (game::TapOnTimeController* c = gauge->GetComponent<game::TapOnTimeController>()) c->Clicked();
        break;
    case TapOnTimeTypes::Type3D:
        if (engine::GameObject* target = mCurrentTarget.Get())
            if (game::Target* t = target->GetComponent<game::Target>()) t->Clicked();
        break;
    }
}

} // namespace game
