/*
 * Checks how reload requests pile up and are handed over: askers leave optional work in static
 * state, one take empties that state, and the taker gets the collected work back as a single
 * callable to run itself. The state is static and would outlive a test, so the fixture resets it
 * both before and after.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/SceneLoading.h"

namespace {

using engine::SceneLoading;

class SceneLoadingTest : public ::testing::Test {
protected:
    void SetUp() override { SceneLoading::Reset(); }
    void TearDown() override { SceneLoading::Reset(); }
};

TEST_F(SceneLoadingTest, ARequestIsTakenOnceWithTheWorkOfEveryAskerInOrder) {
    EXPECT_FALSE(SceneLoading::TakeReloadRequest()) << "nothing asked";
    std::string journal;
    SceneLoading::RequestReload([&] { journal += "a"; });
    SceneLoading::RequestReload(); // asks again, with nothing to do between the scenes
    // The request without work sits between two with work, so the later "ab" shows that it neither
    // breaks the chain nor drops what came before it.
    SceneLoading::RequestReload([&] { journal += "b"; });
    EXPECT_TRUE(SceneLoading::ReloadRequested());

    std::optional<SceneLoading::Request> request = SceneLoading::TakeReloadRequest();
    ASSERT_TRUE(request);
    EXPECT_FALSE(SceneLoading::ReloadRequested());
    EXPECT_FALSE(SceneLoading::TakeReloadRequest()) << "one reload for the requests made before it";
    EXPECT_EQ(journal, "") << "nothing runs before the old scene is gone";
    ASSERT_TRUE(request->BetweenScenes);
    request->BetweenScenes();
    EXPECT_EQ(journal, "ab");
}

TEST_F(SceneLoadingTest, ARequestWithoutWorkHasNoneAndResetForgetsAPendingOne) {
    SceneLoading::RequestReload();
    std::optional<SceneLoading::Request> request = SceneLoading::TakeReloadRequest();
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->BetweenScenes);

    bool ran = false;
    SceneLoading::RequestReload([&] { ran = true; });
    SceneLoading::Reset();
    EXPECT_FALSE(SceneLoading::TakeReloadRequest());
    // A bare request after the reset would bring the old lambda back in BetweenScenes if only the
    // pending flag had been cleared and not the stored work.
    SceneLoading::RequestReload();
    request = SceneLoading::TakeReloadRequest();
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->BetweenScenes) << "the forgotten request's work is gone with it";
    EXPECT_FALSE(ran);
}

} // namespace
