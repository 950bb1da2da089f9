/*
 * Pins down the order in which queued loading steps run when RunStep is called again and again
 * until it returns true. The steps append letters to a string, so the string shows which ran and
 * when. Besides plain steps it covers steps that queue more steps, steps that need several calls,
 * and a step that ends the work early.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/LoadingWork.h"

namespace {

using app::LoadingWork;

TEST(LoadingWork, RunsOneStepACallInOrderAndReportsDoneAfterTheLast) {
    LoadingWork work;
    EXPECT_TRUE(work.Done());    // nothing to do: the loading screen need not wait
    EXPECT_TRUE(work.RunStep()); // and running a step of nothing is harmless
    std::string ran;
    work.Add([&] { ran += "a"; });
    work.Add([&] { ran += "b"; });
    EXPECT_FALSE(work.Done());
    EXPECT_FALSE(work.RunStep());
    EXPECT_EQ(ran, "a");
    // True comes from the very call that ran the last step, so no extra call is needed to learn
    // that the work is over.
    EXPECT_TRUE(work.RunStep());
    EXPECT_EQ(ran, "ab");
    EXPECT_TRUE(work.RunStep());
    EXPECT_EQ(ran, "ab");
}

TEST(LoadingWork, StepsAddedByAStepRunAfterTheOnesAlreadyThere) {
    LoadingWork work;
    std::string ran;
    work.Add([&] {
        ran += "build ";
        // The letter is captured by value because the loop variable is gone by the time the step
        // runs.
        for (char view : std::string("xyz")) work.Add([&ran, view] { ran += view; });
    });
    work.Add([&] { ran += "next "; });
    while (!work.RunStep()) {
    }
    EXPECT_EQ(ran, "build next xyz");
}

TEST(LoadingWork, AStepDoneInPartsComesBackAfterTheStepsAddedMeanwhile) {
    LoadingWork work;
    std::string ran;
    int parts = 0;
    // The queue starts as p, a, w. The first p returns false and goes to the back, a and w run,
    // then p runs for its second and third part: "pawpp".
    work.AddUntilDone([&] {
        ran += "p";
        return ++parts == 3;
    });
    work.Add([&] { ran += "a"; });
    work.AddUntilDone([&] {
        ran += "w";
        return true;
    });
    while (!work.RunStep()) {
    }
    EXPECT_EQ(ran, "pawpp");
}

TEST(LoadingWork, AStepThatStopsDropsEveryStepAfterIt) {
    LoadingWork work;
    std::string ran;
    work.Add([&] {
        ran += "failed build";
        work.Stop();
    });
    work.Add([&] { ran += ", drawn anyway"; });
    EXPECT_TRUE(work.RunStep());
    EXPECT_EQ(ran, "failed build");
}

} // namespace
