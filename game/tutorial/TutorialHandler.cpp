/*
 * Passes start-up to the base class and adds nothing else.
 */
#include "game/tutorial/TutorialHandler.h"

namespace game {

void TutorialHandler::Initialize(game::GameManager& gameManager) { CustomBehaviour::Initialize(gameManager); }

} // namespace game
