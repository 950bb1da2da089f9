/*
 * Remembers the passenger count even without a label, and writes it to the label when there is
 * one.
 */
#include "game/airport/ActivePassengerCounter.h"

#include <string>

#include "engine/ui/UIText.h"

namespace game {

void ActivePassengerCounter::UpdatePassengerCounterText(int counter) {
    mShown = counter;
    if (engine::UIText* label = PassencerCounterText.Get()) label->Text = std::to_string(counter);
}

} // namespace game
