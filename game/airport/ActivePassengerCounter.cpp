#include "game/airport/ActivePassengerCounter.h"

#include <string>

#include "engine/render/TextLabel.h"

namespace game {

void ActivePassengerCounter::UpdatePassengerCounterText(int counter) {
    mShown = counter;
    if (engine::TextLabel* label = PassencerCounterText.Get()) label->Text = std::to_string(counter);
}

} // namespace game
