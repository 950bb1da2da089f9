#pragma once
#include "game/ui/UIPanel.h"

namespace game {

// The loading screen's place among the panels. It adds nothing to the panel base and no
// flow of the game shows it.
class LoadingPanel : public UIPanel {};

} // namespace game
