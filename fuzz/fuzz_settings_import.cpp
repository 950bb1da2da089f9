// A settings backup imported with `--import-settings`. Any text gives a result without a
// fault; a refused import names its fault and writes nothing; an accepted one writes every
// key it counts and saves once, and its dump imports again to the very same settings.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/SettingsTransfer.h"
#include "engine/platform/MemorySettings.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::MemorySettings settings;
    const app::ImportResult result = app::ImportSettings(settings, fuzz::Text(data, size), "backup.json");
    if (!result.Ok) {
        fuzz::Check(!result.Error.empty(), "a refused import names its fault");
        fuzz::Check(settings.All().empty() && settings.Committed().empty(), "a refused import writes nothing");
        return 0;
    }
    fuzz::Check(settings.SaveCount() == 1, "an import saves once");
    fuzz::Check(settings.Committed().size() == settings.All().size(), "everything imported is saved");
    fuzz::Check(result.KeysWritten >= static_cast<int>(settings.All().size()), "every stored key was written");

    const std::string dump = app::DumpSettings(settings);
    engine::MemorySettings again;
    const app::ImportResult reimport = app::ImportSettings(again, dump, "dump.json");
    fuzz::Check(reimport.Ok, "a dump imports");
    fuzz::Check(again.Committed() == settings.Committed(), "a dump imports to the same settings");
    fuzz::Check(app::DumpSettings(again) == dump, "the same settings dump to the same text");
    return 0;
}
