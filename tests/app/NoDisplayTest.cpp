#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "tests/app/GameProcess.h"

namespace {

// A game started where there is no display (a server, a shell over ssh, CI) stops at once
// with one line saying what to do, instead of running a window nobody can see or close;
// a window nobody sees is what SDL_VIDEODRIVER=offscreen asks for.
TEST(NoDisplay, TheGameExitsOneWithOneLineNamingTheWaysToRunWithoutOne) {
    TestDirectory profile;
    GameProcess::Options noDisplay;
    noDisplay.Prepare = [] {
        return unsetenv("DISPLAY") == 0 && unsetenv("WAYLAND_DISPLAY") == 0 && unsetenv("SDL_VIDEODRIVER") == 0;
    };
    const GameProcess::Result run =
        GameProcess::Run({"--data-dir", profile.Path(), "--frames", "600", "--log-level", "warning"}, noDisplay);
    ASSERT_TRUE(run.Exited);
    EXPECT_EQ(run.ExitCode, 1);
    const std::vector<std::string> lines = run.ErrLines();
    ASSERT_EQ(lines.size(), 1u) << run.Err;
    EXPECT_NE(lines[0].find("--headless"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << lines[0];
}

} // namespace
