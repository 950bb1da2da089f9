// The remote values as a run fetches them: named on the command line, cached in the save for
// the next launch, never holding up the run.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "tests/app/GameProcess.h"

namespace {

// The parser takes an argv whose first element is the program name, so that is put in front here.
// The vector is taken by value, which leaves the caller's list alone.
app::ParseResult ParseArgs(std::vector<const char*> args, app::CommandLine& out) {
    args.insert(args.begin(), "skyport");
    return app::ParseCommandLine(static_cast<int>(args.size()), args.data(), out);
}

TEST(RemoteConfigOption, TakesAnHttpHttpsOrFileAddressAndRefusesAnyOther) {
    for (const char* url : {"http://127.0.0.1:8080/c.json", "https://config.example.com/skyport", "file:///srv/c.json"}) {
        app::CommandLine cl;
        ASSERT_TRUE(ParseArgs({"--remote-config", url}, cl).Ok) << url;
        EXPECT_EQ(cl.RemoteConfigUrl, url);
    }
    // A scheme that is not accepted and an address without a scheme are usage errors: exit code 2
    // and a message that names the option.
    for (const char* url : {"", "ftp://config.example.com/c.json", "config.example.com/c.json"}) {
        app::CommandLine cl;
        const app::ParseResult r = ParseArgs({"--remote-config", url}, cl);
        EXPECT_FALSE(r.Ok) << url;
        EXPECT_EQ(r.ExitCode, 2) << url;
        EXPECT_NE(r.Message.find("--remote-config"), std::string::npos) << r.Message;
    }
}

// What the save holds under the cache's key after a run, as --dump-settings prints it.
nlohmann::json CachedDocument(const std::string& dataDir) {
    // A separate process reads the save, so what comes back was really stored and is not left over
    // in the memory of the run before.
    const GameProcess::Result dump = GameProcess::Run({"--data-dir", dataDir, "--dump-settings"});
    EXPECT_TRUE(dump.Exited && dump.ExitCode == 0) << dump.Err;
    const nlohmann::json settings = nlohmann::json::parse(dump.Out, nullptr, false);
    // The cache is JSON text inside a JSON string, hence the second parse. A missing key gives
    // null and broken text a discarded value; neither is an object, so the caller's is_object()
    // check catches both.
    if (!settings.is_object() || !settings.contains("RemoteConfigCache")) return nullptr;
    return nlohmann::json::parse(settings["RemoteConfigCache"].get<std::string>(), nullptr, false);
}

// Three runs share one data directory, and the cache left by the first is the yardstick for the
// other two.
TEST(RemoteConfigRun, AFetchedDocumentIsCachedAndARefusedOneLeavesTheCacheWithOneWarning) {
    TestDirectory dir;
    const std::string document = dir / "balance.json";
    WriteFile(document, R"({"IdlePassengerSlowMultiplier": 3, "GateHealthMultiplierList": "1,1.5"})");
    const std::vector<std::string> run = {"--headless", "--data-dir", dir.Path(), "--frames", "5"};

    std::vector<std::string> fetching = run;
    // The same arguments serve both fetching runs; rewriting the file behind the address is what
    // changes the answer.
    fetching.insert(fetching.end(), {"--remote-config", "file://" + document});
    const GameProcess::Result first = GameProcess::Run(fetching);
    ASSERT_TRUE(first.Exited && first.ExitCode == 0) << first.Err;
    const nlohmann::json cached = CachedDocument(dir.Path());
    ASSERT_TRUE(cached.is_object()) << first.Err;
    // The defaults 0.0 and "" differ from the expected values, so a key missing from the cache
    // fails here.
    EXPECT_EQ(cached.value("IdlePassengerSlowMultiplier", 0.0), 3.0);
    EXPECT_EQ(cached.value("GateHealthMultiplierList", ""), "1,1.5");

    // Valid JSON, but the multiplier is a string where the first document had a number. The
    // document is refused, yet the run still has to end with 0.
    WriteFile(document, R"({"IdlePassengerSlowMultiplier": "slower"})");
    const GameProcess::Result second = GameProcess::Run(fetching);
    ASSERT_TRUE(second.Exited && second.ExitCode == 0) << second.Err;
    int warnings = 0;
    // Adds 1 for a line that both starts with the warning tag and mentions the remote
    // configuration; other warnings do not count.
    for (const std::string& line : second.ErrLines())
        warnings += line.starts_with("[warning]") && line.find("Remote configuration") != std::string::npos;
    EXPECT_EQ(warnings, 1) << second.Err;
    // Compared as parsed JSON, so the multiplier must still be 3 and the list must still be there.
    EXPECT_EQ(CachedDocument(dir.Path()), cached);

    // A run without an address fetches nothing and leaves the cache as it is.
    const GameProcess::Result third = GameProcess::Run(run);
    ASSERT_TRUE(third.Exited && third.ExitCode == 0) << third.Err;
    EXPECT_EQ(third.Err.find("Remote configuration"), std::string::npos) << third.Err;
    EXPECT_EQ(CachedDocument(dir.Path()), cached);
}

} // namespace
