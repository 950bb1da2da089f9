/*
 * Runs the countdown as a routine started by the hub's OnStartGame event. The routine drives the
 * label's text, scale and sound one number at a time, waits a frame between scale steps, and
 * finally hides the label and reports back to the hub through CountdownFinished. A missing label
 * or sound manager only drops that part of the show; the timing and the final report remain.
 */
#include "game/core/CountdownController.h"

#include "engine/core/Time.h"
#include "engine/ui/UIText.h"
#include "game/core/GameManager.h"
#include "game/feedback/SoundManager.h"

namespace game {

void CountdownController::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    // Clearing first keeps a repeated Initialize from starting the countdown twice per event.
    mSubscriptions.Clear();
    mSubscriptions += gameManager.OnStartGame.Subscribe([this] { OnStartGame(); });
}

void CountdownController::OnStartGame() {
    // Two routines running together would both write the label and both report the finish.
    StopRoutine(mCountdown);
    mCountdown = StartRoutine(Countdown());
}

engine::Routine CountdownController::Countdown() {
    engine::UIText* label = CountdownText.Get();
    if (label) {
        label->GetGameObject().SetActive(true);
        // The previous run ended by disabling the text component, so activating the object alone
        // would not show it again.
        label->SetEnabled(true);
        mCountDownTransform = &label->GetTransform();
    }
    // The pass with i = 0 shows FinishText and plays the ReadyGo sound.
    for (int i = 3; i >= 0; --i) {
        if (engine::Transform* t = mCountDownTransform.Get()) t->SetLocalScale(glm::vec3(1.0f));
        if (engine::UIText* text = CountdownText.Get()) text->Text = i > 0 ? std::to_string(i) : FinishText;
        PlayGameStateSound(i > 0 ? GameStateSounds::Countdown : GameStateSounds::ReadyGo);

        // Shrink a little every frame; the frame that takes it to nothing ends this
        // number, however long that frame was (one number per frame at most).
        for (float scale = 1.0f; scale > 0.0f;) {
            // A frame of 0.375 s takes off 0.5, so two such frames finish a number. While game
            // time stands still the scale does too, and the countdown waits.
            scale -= engine::Time::DeltaTime() / StepSeconds;
            // The last step, at or below zero, is not applied, so the label never gets a zero or
            // negative scale.
            if (scale > 0.0f)
                if (engine::Transform* t = mCountDownTransform.Get()) t->SetLocalScale(glm::vec3(scale));
            co_await engine::NextFrame{};
        }
    }
    if (engine::UIText* text = CountdownText.Get()) text->SetEnabled(false);
    if (game::GameManager* hub = GameManager()) hub->CountdownFinished();
}

void CountdownController::PlayGameStateSound(GameStateSounds sound) {
    if (game::GameManager* hub = GameManager())
        if (game::SoundManager* sounds = hub->SoundManager.Get()) sounds->PlayGameStateSound(sound);
}

} // namespace game
