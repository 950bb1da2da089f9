#pragma once

namespace engine {

// libcurl's process-wide set-up, done once before the first transfer of any service
// (remote configuration, analytics upload). It is never undone: a transfer abandoned at
// quit may still be winding down on its own thread, and libcurl's global clean-up is not
// safe while one runs.
class CurlGlobal {
public:
    // Safe to call from any thread, any number of times. False when libcurl could not be
    // set up (no transfer can run then).
    static bool Init();
};

} // namespace engine
