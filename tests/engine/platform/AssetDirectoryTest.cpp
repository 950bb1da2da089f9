/*
 * Checks how AssetDirectory::Find picks the asset folder from a set of candidate places, and how
 * FontPath builds on such a choice. Each test builds a folder tree of its own and compares what
 * comes back: the folder, the label of its source and the list of folders tried. The table-driven
 * test covers the order of the candidates, and the plain tests cover the failure message and the
 * fonts. The font test goes through the process environment instead of a Places struct, so it has
 * to clean up after itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/AssetDirectory.h"
#include "tests/CaseName.h"
#include "tests/engine/platform/TestDirectory.h"

namespace {

using engine::AssetDirectory;
namespace fs = std::filesystem;

// A folder tree of the test's own: folders with game.json are asset folders, others are not.
class AssetTree {
public:
    // The argument has to stay relative: joining an absolute path with operator/ would drop the
    // root and point outside the tree.
    std::string operator()(const std::string& relative) const { return fs::path(mRoot.Path()) / relative; }
    // create_directories also makes the parents, so a case can name a deep folder without listing
    // the ones above it.
    void Assets(const std::string& relative) const {
        fs::create_directories((*this)(relative));
        WriteFile((*this)(relative) + "/game.json", "{}");
    }
    void Folder(const std::string& relative) const { fs::create_directories((*this)(relative)); }

private:
    TestDirectory mRoot;
};

// One row of the table. An empty Expected sends the test into its failure branch, where
// ExpectedSource is not looked at.
struct FindCase {
    const char* What;
    std::vector<std::string> AssetFolders; // made with a game.json
    std::vector<std::string> EmptyFolders; // made without one
    std::string Explicit;                  // relative to the tree; empty: the variable is not set
    std::string Executable;                // the program's folder, relative to the tree
    std::string Install;                   // the compiled-in folder, relative to the tree
    std::string Expected;                  // the folder found; empty: none
    std::string ExpectedSource;
};

class AssetDirectoryFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(AssetDirectoryFind, TakesTheFirstFolderOfTheOrderThatHoldsTheData) {
    const FindCase& c = GetParam();
    AssetTree tree;
    for (const std::string& dir : c.AssetFolders) tree.Assets(dir);
    for (const std::string& dir : c.EmptyFolders) tree.Folder(dir);
    // The program's folder is made in each case, while the install folder exists just when a row
    // lists it. create_directories accepts a folder that is already there, so rows may overlap.
    tree.Folder(c.Executable);
    AssetDirectory::Places places;
    if (!c.Explicit.empty()) places.Explicit = tree(c.Explicit);
    places.ExecutableDirectory = tree(c.Executable);
    places.InstallDirectory = tree(c.Install);

    const AssetDirectory::Lookup found = AssetDirectory::Find(places);
    if (c.Expected.empty()) {
        EXPECT_FALSE(found.Found()) << found.Directory;
        // The one line names every folder tried.
        const std::string line = found.Describe();
        EXPECT_EQ(line.find('\n'), std::string::npos);
        for (const std::string& dir : found.Looked) EXPECT_NE(line.find(dir), std::string::npos) << line;
        return;
    }
    ASSERT_TRUE(found.Found()) << found.Describe();
    // The expected side is normalised, so Find has to return a path without the ".." of its climb:
    // for build/app that is build/share/skyport, not build/app/../share/skyport.
    EXPECT_EQ(fs::path(found.Directory), fs::path(tree(c.Expected)).lexically_normal());
    EXPECT_EQ(found.Source, c.ExpectedSource);
}

// The rows pin the climb from the program's folder. From build/tests/engine/core the steps are
// build/tests/engine/share/skyport, build/tests/share/skyport and then build/share/skyport, so the
// third one still finds the data. From a/b/bin the first step gives a/b/share/skyport, which beats
// a/share/skyport. In the install tree row both folders hold data, and the one beside the program
// wins over the compiled-in one. A set variable ends the search: "mine" without game.json finds
// nothing, although build/share/skyport would do.
INSTANTIATE_TEST_SUITE_P(Order, AssetDirectoryFind,
    ::testing::Values(
        FindCase{"build tree program", {"build/share/skyport"}, {}, "", "build/app", "usr/share/skyport",
            "build/share/skyport", "beside the executable"},
        FindCase{"install tree program", {"stage/usr/share/skyport", "usr/share/skyport"}, {}, "", "stage/usr/bin",
            "usr/share/skyport", "stage/usr/share/skyport", "beside the executable"},
        FindCase{"test program two levels down", {"build/share/skyport"}, {}, "", "build/tests/content",
            "usr/share/skyport", "build/share/skyport", "beside the executable"},
        FindCase{"test program three levels down", {"build/share/skyport"}, {}, "", "build/tests/engine/core",
            "usr/share/skyport", "build/share/skyport", "beside the executable"},
        FindCase{"the nearest tree first", {"a/share/skyport", "a/b/share/skyport"}, {}, "", "a/b/bin",
            "usr/share/skyport", "a/b/share/skyport", "beside the executable"},
        FindCase{"a folder without the data is passed over", {"usr/share/skyport"}, {"build/share/skyport"}, "",
            "build/app", "usr/share/skyport", "usr/share/skyport", "the install folder"},
        FindCase{"the variable comes first", {"mine", "build/share/skyport", "usr/share/skyport"}, {}, "mine",
            "build/app", "usr/share/skyport", "mine", "SKYPORT_DATA_DIR"},
        FindCase{"the variable is the only place when set", {"build/share/skyport"}, {"mine"}, "mine", "build/app",
            "usr/share/skyport", "", ""},
        FindCase{"nothing anywhere", {}, {"build/share/skyport"}, "", "build/app", "usr/share/skyport", "", ""}),
    [](const auto& info) { return tests::CaseName(info.param.What); });

TEST(AssetDirectory, SaysWhereItLookedWhenNothingHoldsTheData) {
    AssetTree tree;
    tree.Folder("moved/app");
    AssetDirectory::Places places;
    places.ExecutableDirectory = tree("moved/app");
    places.InstallDirectory = "/nonexistent/share/skyport";
    const AssetDirectory::Lookup found = AssetDirectory::Find(places);
    ASSERT_FALSE(found.Found());
    auto normal = [&tree](const std::string& relative) { return fs::path(tree(relative)).lexically_normal().string(); };
    // Three steps up from moved/app, nearest first, then the install folder. The third step leaves
    // the tree, since moved/app lies two levels below its root.
    const std::vector<std::string> expected = {normal("moved/share/skyport"), normal("share/skyport"),
        normal("../share/skyport"), "/nonexistent/share/skyport"};
    EXPECT_EQ(found.Looked, expected);
    EXPECT_NE(found.Describe().find("SKYPORT_DATA_DIR"), std::string::npos) << "the way out is named";

    // The other two places stay filled in, yet the message now has to give the variable's value,
    // here a folder that was not created.
    places.Explicit = tree("elsewhere");
    const std::string line = AssetDirectory::Find(places).Describe();
    EXPECT_NE(line.find("SKYPORT_DATA_DIR is " + tree("elsewhere")), std::string::npos) << line;
}

// The fonts come from the assets folder when it has them, else from the system's packages.
TEST(AssetDirectory, FontsComeFromTheAssetsFolderFirst) {
    AssetTree tree;
    tree.Assets("assets");
    tree.Folder("assets/fonts");
    WriteFile(tree("assets/fonts/Shipped.ttf"), "font");
    // FontPath takes no Places, so the variable is what aims it at this tree.
    setenv(AssetDirectory::EnvironmentVariable, tree("assets").c_str(), 1);
    EXPECT_EQ(fs::path(AssetDirectory::FontPath("Shipped.ttf", "/usr/share/fonts/Shipped.ttf")),
        fs::path(tree("assets/fonts/Shipped.ttf")).lexically_normal());
    // The fallback comes back unchanged when the assets folder lacks the font.
    EXPECT_EQ(AssetDirectory::FontPath("Missing.ttf", "/usr/share/fonts/Missing.ttf"), "/usr/share/fonts/Missing.ttf");
    // The environment belongs to the whole process, so a value left here would reach the tests
    // that run later.
    unsetenv(AssetDirectory::EnvironmentVariable);
}

} // namespace
