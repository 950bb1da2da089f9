/*
 * Turns two events, a completed level and a click on the passenger panel's continue button, into a
 * cycle count through a single flag.
 */
#include "content/play/CycleCounter.h"

#include "game/core/GameManager.h"
#include "game/ui/CustomButton.h"
#include "game/ui/IdlePassengerInfoPanel.h"
#include "game/ui/UIManager.h"

namespace content {

CycleCounter::CycleCounter(game::GameManager& hub) {
    mSubscriptions += hub.OnLevelCompleted.Subscribe([this] { mBroughtPassengers = true; });
    game::UIManager* ui = hub.UIManager.Get();
    auto* info = ui ? ui->GetPanel<game::IdlePassengerInfoPanel>(game::Panels::IdlePassengerInfo) : nullptr;
    if (game::CustomButton* collect = info ? info->ButtonContinue.Get() : nullptr)
        mSubscriptions += collect->OnClick.Subscribe([this] {
            // A click with no completed level before it counts nothing, and two levels followed by
            // one click make one cycle.
            if (!mBroughtPassengers) return;
            mBroughtPassengers = false;
            ++mCycles;
        });
}

} // namespace content
