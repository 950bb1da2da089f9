#pragma once
#include "engine/core/Ref.h"
#include "game/core/CustomBehaviour.h"

namespace engine {
class UIText;
}

namespace game {

// The HUD's count of the idle airport's passengers (still to come plus in the airport).
class ActivePassengerCounter : public CustomBehaviour {
public:
    engine::Ref<engine::UIText> PassencerCounterText;

    // The label shows `counter` in decimal.
    void UpdatePassengerCounterText(int counter);
    // The number last shown.
    int ShownCount() const { return mShown; }

private:
    int mShown = 0;
};

} // namespace game
