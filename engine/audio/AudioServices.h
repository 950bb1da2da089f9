#pragma once

namespace engine {

class Audio;

// Where the engine's sound device is found; the audio counterpart of engine::Services.
// The app installs the device at start-up; tests install a SilentAudio to see what was
// played. Never missing: until a backend is installed (and after installing nullptr),
// a silent device of the engine's own plays.
class AudioServices {
public:
    static Audio& GetAudio();
    static void InstallAudio(Audio* audio);
};

} // namespace engine
