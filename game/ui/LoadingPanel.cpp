#include "game/ui/LoadingPanel.h"
