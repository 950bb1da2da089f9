/*
 * Holds the numbers behind the mini-game panel and pushes them to its optional labels and bars.
 * SetTotalAmount has to come before the placements, because it resets the progress they add to.
 * IncreaseGain then moves the main bar at once and restarts the timer, and Step closes the
 * trailing bar's gap frame by frame. Both fills are computed through Fill and reach the images in
 * ShowFills.
 */
#include "game/levelend/MiniGameUIController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/render/ImageQuad.h"
#include "engine/render/TextLabel.h"
#include "glm/common.hpp"

namespace game {

namespace {

void Show(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
    if (engine::TextLabel* l = label.Get()) l->Text = text;
}

} // namespace

void MiniGameUIController::Initialize(game::GameManager& gameManager) { CustomBehaviour::Initialize(gameManager); }

float MiniGameUIController::Fill(float amount, float total) {
    // A filled image clamps to 0..1; with no total yet (0 / 0) nothing is filled.
    const float x = amount / total;
    // This test has to precede std::clamp, which would hand NaN straight back because comparisons
    // with it are false. A positive amount over a zero total is infinity instead and clamps to 1.
    if (std::isnan(x)) return 0.0f;
    return std::clamp(x, 0.0f, 1.0f);
}

void MiniGameUIController::ResetStats() {
    mCurrentGain = 0;
    mTotalAmount = 0.0f;
    mCurrentAmount = 0.0f;
    mCurrentAmountGray = 0.0f;
    mCurrentCounter = 0;
    timer = 0.0f;
    SetPercentage(true);
    SetTotalGain(mCurrentGain);
}

void MiniGameUIController::SetTotalAmount(float TotalAmount) {
    ResetStats();
    mTotalAmount = TotalAmount;
}

void MiniGameUIController::IncreaseGain(int amount) {
    // Restarting the factor makes the trailing bar set off slowly again from wherever it is now.
    timer = 0.0f;
    mCurrentGain += amount;
    mCurrentAmount += 1.0f; // one step whatever the amount
    SetPercentage(false);
    SetTotalGain(mCurrentGain);
}

void MiniGameUIController::SetPercentage(bool isReset) {
    float x = 0.0f;
    if (isReset) {
        mFillAmount = 0.0f;
        mFillAmountGray = 0.0f;
    } else {
        x = mCurrentAmount / mTotalAmount;
    }
    // Only the fill is clamped, not the text: 5 steps of a total of 4 give a full bar and
    // "125.0%".
    mFillAmount = Fill(x, 1.0f);
    ShowFills();
    // With no stacking area at all the ratio is not a number; show 0 rather than "nan".
    const float percent = std::isfinite(x) ? x * 100.0f : 0.0f;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f%%", static_cast<double>(percent));
    mPercentageText = buffer;
    Show(PercentageGUI, mPercentageText);
}

void MiniGameUIController::SetTotalGain(int amount) {
    mGainText = "$" + std::to_string(amount);
    Show(GainGUI, mGainText);
}

void MiniGameUIController::SetCounter(int amount) {
    mCurrentCounter += amount;
    SetTotalCounter(mCurrentCounter);
}

void MiniGameUIController::SetTotalCounter(int amount) {
    mCounterText = std::to_string(amount);
    Show(CounterText, mCounterText);
}

engine::Routine MiniGameUIController::UIStarter() {
    co_await engine::WaitSeconds{0.5f};
    if (engine::GameObject* holder = Holder.Get()) holder->SetActive(true);
}

void MiniGameUIController::Update() { Step(engine::Time::DeltaTime()); }

void MiniGameUIController::Step(float deltaTime) {
    // The exact comparison can end the catch-up because a factor of 1 makes the mix return the
    // target itself.
    if (mCurrentAmountGray == mCurrentAmount) return;
    // The factor is used before it grows, so the first step after a placement moves nothing. Each
    // step mixes from the present gray amount, so the gap shrinks by compounding: factors 0.001
    // and 0.002 leave 0.999 * 0.998 of it.
    mCurrentAmountGray = glm::mix(mCurrentAmountGray, mCurrentAmount, std::clamp(timer, 0.0f, 1.0f));
    timer += deltaTime * GrayCatchUpRate;
    mFillAmountGray = Fill(mCurrentAmountGray, mTotalAmount);
    ShowFills();
}

void MiniGameUIController::ShowFills() {
    if (engine::ImageQuad* fill = FillImage.Get()) fill->Size.x = mFillAmount * FillWidth;
    if (engine::ImageQuad* gray = FillImageGray.Get()) gray->Size.x = mFillAmountGray * FillWidth;
}

} // namespace game
