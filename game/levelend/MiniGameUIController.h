#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/CustomBehaviour.h"

namespace engine {
class ImageQuad;
class TextLabel;
} // namespace engine

namespace game {

// The mini-game panel of one milestone: a progress bar with a trailing bar that catches
// up after every placement, the percentage, the gain ("$" and the number of luggage
// placed) and the passenger counter (the levels of the luggage placed).
//
// The panel keeps its state and the texts it shows; the fill amounts are 0..1 (as a
// filled image clamps them). Labels and bars are optional: when wired, each text is
// written to its label and each fill sets its bar's width (the fill times FillWidth, the
// bar growing from its pivot).
class MiniGameUIController : public CustomBehaviour {
public:
    static constexpr float GrayCatchUpRate = 0.06f; // growth of the trailing bar's factor per second

    engine::Ref<engine::ImageQuad> FillImage;     // the progress bar
    engine::Ref<engine::ImageQuad> FillImageGray; // the trailing bar
    float FillWidth = 0.0f;                       // a full bar's width (world units)
    engine::Ref<engine::TextLabel> PercentageGUI;
    engine::Ref<engine::TextLabel> GainGUI;
    engine::Ref<engine::TextLabel> CounterText;
    engine::Ref<engine::GameObject> Holder; // revealed by UIStarter
    float timer = 0.0f;                     // interpolation factor of the trailing bar

    // Base initialisation only.
    void Initialize(game::GameManager& gameManager) override;

    // Everything back to 0, the bars empty, the gain label "$0".
    void ResetStats();
    // ResetStats, then the amount that means 100 %.
    void SetTotalAmount(float TotalAmount);
    // One placement: the gain grows by `amount`, the progress by one step.
    void IncreaseGain(int amount);
    // The counter grows by `amount` and is shown.
    void SetCounter(int amount);
    void SetPercentage(bool isReset);
    void SetTotalGain(int amount);
    void SetTotalCounter(int amount);
    int GetTotalCounter() const { return mCurrentCounter; }
    // Waits 0.5 s, then shows Holder.
    engine::Routine UIStarter();

    // The trailing bar's step of `deltaTime` seconds (what Update runs with the frame's time).
    void Step(float deltaTime);

    // --- what the panel shows
    float FillAmount() const { return mFillAmount; }
    float FillAmountGray() const { return mFillAmountGray; }
    const std::string& PercentageString() const { return mPercentageText; }
    const std::string& GainString() const { return mGainText; }
    const std::string& CounterString() const { return mCounterText; }

    int CurrentGain() const { return mCurrentGain; }
    float TotalAmount() const { return mTotalAmount; }
    float CurrentAmount() const { return mCurrentAmount; }
    float CurrentAmountGray() const { return mCurrentAmountGray; }

protected:
    void Update() override;

private:
    static float Fill(float amount, float total);
    void ShowFills();

    int mCurrentGain = 0;
    float mTotalAmount = 0.0f;
    float mCurrentAmount = 0.0f;
    float mCurrentAmountGray = 0.0f;
    int mCurrentCounter = 0;
    float mFillAmount = 0.0f;
    float mFillAmountGray = 0.0f;
    std::string mPercentageText = "0.0%";
    std::string mGainText = "$0";
    std::string mCounterText = "0";
};

} // namespace game
