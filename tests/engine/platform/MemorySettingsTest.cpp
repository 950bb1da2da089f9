/*
 * Checks that MemorySettings keeps its working values apart from a committed copy, which Save
 * brings up to date, and that a value is read back only as the type it was stored with.
 */
#include <gtest/gtest.h>

#include "engine/platform/MemorySettings.h"

namespace {

using engine::MemorySettings;

TEST(MemorySettings, KeepsTypesAndCommitsOnlyOnSave) {
    MemorySettings settings;
    settings.SetString("Name", "12");
    settings.SetInt("Level", 3);
    EXPECT_EQ(settings.GetString("Name"), "12");
    EXPECT_EQ(settings.GetInt("Name", -1), -1) << "a string is not read as an integer";
    EXPECT_EQ(settings.GetString("Level", "none"), "none") << "an integer is not read as a string";
    EXPECT_TRUE(settings.Committed().empty());

    ASSERT_TRUE(settings.Save());
    settings.SetInt("Level", 4);
    // The committed copy keeps the 3 from the Save, while the working value is already 4.
    EXPECT_EQ(std::get<int>(settings.Committed().at("Level")), 3);
    EXPECT_EQ(settings.GetInt("Level"), 4);

    settings.DeleteAll();
    EXPECT_FALSE(settings.HasKey("Name"));
    EXPECT_EQ(settings.Committed().size(), 2u) << "DeleteAll is committed by the next Save";
    ASSERT_TRUE(settings.Save());
    EXPECT_TRUE(settings.Committed().empty());
    EXPECT_EQ(settings.SaveCount(), 2);
}

} // namespace
