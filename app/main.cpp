#include <cstdio>

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    app::CommandLine options;
    const app::ParseResult parsed = app::ParseCommandLine(argc, argv, options);
    if (parsed.ExitNow) return 0;
    if (!parsed.Ok) {
        std::fprintf(stderr, "skyport: %s\n", parsed.Message.c_str());
        return parsed.ExitCode;
    }
    return app::GameApp(options).Run();
}
