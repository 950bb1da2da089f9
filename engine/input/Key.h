#pragma once

namespace engine {

// The keyboard keys the engine reports (a desktop's few habits; the game is played with
// the pointer). Count is the number of keys, not a key.
enum class Key { Escape, F11, Count };

} // namespace engine
