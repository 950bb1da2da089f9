#include <cstdio>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/ShapeLibrary.h"

int main(int argc, char** argv) {
    app::CommandLine options;
    const app::ParseResult parsed = app::ParseCommandLine(argc, argv, options);
    if (parsed.ExitNow) return 0;
    if (!parsed.Ok) {
        std::fprintf(stderr, "skyport: %s\n", parsed.Message.c_str());
        return parsed.ExitCode;
    }
    // The run's fonts with their letter atlases, and its procedural meshes and textures: let
    // go of after the game.
    engine::FontLibrary fonts;
    engine::ShapeLibrary shapes;
    return app::GameApp(options).Run();
}
