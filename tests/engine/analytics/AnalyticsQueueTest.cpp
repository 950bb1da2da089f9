/*
 * Exercises the stored event queue directly, with no uploader or network. The helpers build
 * events, open a queue with a chosen bound and read batches back, and most tests compare level
 * numbers, which stand in for the events' identity. The sequence under test is append, peek, then
 * remove with the same batch: peeking leaves the events in place, and removing settles both the
 * events and the dropped count the batch carried. Closing and reopening a queue on one directory
 * plays the part of the next launch.
 */
#include "engine/platform/AnalyticsQueue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "engine/core/Log.h"
#include "tests/engine/platform/TestDirectory.h"

namespace {

using engine::AnalyticsQueue;
using engine::QueuedEvent;

// Each event gets its own id, and its time grows with the level. Sequence is left alone because
// the queue assigns it.
QueuedEvent MakeEvent(int level, const std::string& name = "level_started") {
    QueuedEvent e;
    e.Id = AnalyticsQueue::NewId();
    e.Name = name;
    e.LevelNumber = level;
    e.TimeMs = 1714564800000 + level;
    e.Session = "session-a";
    e.Version = "0.1";
    return e;
}

// EXPECT instead of ASSERT, since the function returns a value; a caller that wants to stop on
// null has to check for itself.
std::unique_ptr<AnalyticsQueue> OpenQueue(const std::string& dir, int maxEvents = 5000) {
    AnalyticsQueue::Options options;
    options.MaxEvents = maxEvents;
    auto queue = AnalyticsQueue::Open(dir, options);
    EXPECT_NE(queue, nullptr);
    return queue;
}

// A failed ASSERT leaves only this helper, so the calling test would carry on.
void Append(AnalyticsQueue& queue, int level) {
    std::string error;
    ASSERT_TRUE(queue.Append(MakeEvent(level), error)) << error;
}

std::vector<int> Levels(const AnalyticsQueue::Batch& batch) {
    std::vector<int> levels;
    for (const QueuedEvent& e : batch.Events) levels.push_back(e.LevelNumber);
    return levels;
}

// The default limit of 100 is more than any test here stores, so a plain Peek returns the whole
// queue.
AnalyticsQueue::Batch Peek(AnalyticsQueue& queue, int limit = 100) {
    AnalyticsQueue::Batch batch;
    std::string error;
    EXPECT_TRUE(queue.Peek(limit, batch, error)) << error;
    return batch;
}

TEST(AnalyticsQueue, EventsKeepTheirFieldsAndOrderAcrossLaunches) {
    TestDirectory dir;
    std::vector<QueuedEvent> recorded = {MakeEvent(3), MakeEvent(4, "haptick_enabled"), MakeEvent(3, "level_failed")};
    // Non-ASCII letters and quotes must come back unchanged from storage.
    recorded[1].Name = "Grüße \"quoted\"";
    std::string installId;
    {
        auto queue = OpenQueue(dir.Path());
        std::string error;
        for (const QueuedEvent& e : recorded) ASSERT_TRUE(queue->Append(e, error)) << error;
        installId = queue->InstallId();
    }
    // The first queue was closed by the scope above, so these events are read from disk.
    auto queue = OpenQueue(dir.Path());
    AnalyticsQueue::Batch batch = Peek(*queue);
    ASSERT_EQ(batch.Events.size(), recorded.size());
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        QueuedEvent expected = recorded[i];
        // The number is given on appending and is not known to the recorded copy. Taking it over
        // lets the comparison cover all the other fields at once.
        expected.Sequence = batch.Events[i].Sequence;
        EXPECT_EQ(batch.Events[i], expected) << i;
        if (i > 0) {
            EXPECT_GT(batch.Events[i].Sequence, batch.Events[i - 1].Sequence);
        }
    }
    EXPECT_EQ(batch.Dropped, 0);
    // The install id is made once per data directory and shared by every connection.
    EXPECT_EQ(queue->InstallId(), installId);
    // Opened while the other queue is still open on the same directory.
    EXPECT_EQ(OpenQueue(dir.Path())->InstallId(), installId);
}

TEST(AnalyticsQueue, NewIdsAreRandomVersion4Uuids) {
    // The fixed 4 is the UUID version, and 8, 9, a or b at the start of the fourth group is the
    // variant.
    const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    const std::string a = AnalyticsQueue::NewId();
    const std::string b = AnalyticsQueue::NewId();
    EXPECT_TRUE(std::regex_match(a, uuid)) << a;
    EXPECT_TRUE(std::regex_match(b, uuid)) << b;
    EXPECT_NE(a, b);
    TestDirectory one;
    TestDirectory two;
    EXPECT_NE(OpenQueue(one.Path())->InstallId(), OpenQueue(two.Path())->InstallId());
}

TEST(AnalyticsQueue, PeekTakesTheOldestAndRemoveOnlyThoseSent) {
    TestDirectory dir;
    auto queue = OpenQueue(dir.Path());
    for (int level = 1; level <= 5; ++level) Append(*queue, level);
    AnalyticsQueue::Batch first = Peek(*queue, 2);
    EXPECT_EQ(Levels(first), (std::vector<int>{1, 2}));
    Append(*queue, 6); // recorded while the batch is on its way
    std::string error;
    ASSERT_TRUE(queue->Remove(first, error)) << error;
    // Event 6 came after the peek and is not in the batch, so removal has to go by the batch's own
    // events and not by whatever is queued now.
    EXPECT_EQ(Levels(Peek(*queue)), (std::vector<int>{3, 4, 5, 6}));
}

// Event numbers only grow: a batch removed a second time (its answer came twice) cannot
// take later events with it, even after the queue ran empty in between.
TEST(AnalyticsQueue, RemovingABatchAgainLeavesLaterEvents) {
    TestDirectory dir;
    auto queue = OpenQueue(dir.Path());
    Append(*queue, 1);
    AnalyticsQueue::Batch batch = Peek(*queue);
    std::string error;
    ASSERT_TRUE(queue->Remove(batch, error)) << error;
    // Closes the first queue before the same directory is opened again.
    queue.reset();
    queue = OpenQueue(dir.Path()); // the next launch
    Append(*queue, 2);
    // Succeeds although nothing in the batch is queued any more. Had numbering restarted in the
    // emptied queue, level 2 would carry level 1's number and be deleted here.
    ASSERT_TRUE(queue->Remove(batch, error)) << error;
    EXPECT_EQ(Levels(Peek(*queue)), (std::vector<int>{2}));
}

TEST(AnalyticsQueue, TheBoundDropsTheOldestAndKeepsTheirCountUntilReported) {
    TestDirectory dir;
    {
        auto queue = OpenQueue(dir.Path(), 3);
        for (int level = 1; level <= 5; ++level) Append(*queue, level);
    }
    auto queue = OpenQueue(dir.Path(), 3);
    AnalyticsQueue::Batch batch = Peek(*queue);
    // Five events with room for three: 1 and 2 are dropped, and their count outlives the
    // reopening.
    EXPECT_EQ(Levels(batch), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(batch.Dropped, 2);
    std::string error;
    ASSERT_TRUE(queue->Remove(batch, error)) << error;
    // Removing a batch also settles the count it carried, so the next one starts from zero.
    EXPECT_EQ(queue->Dropped(), 0);
    EXPECT_EQ(queue->Count(), 0);
}

// While a batch is on its way the bound may drop events of that very batch; they are
// delivered all the same, and only the events that really went unsent stay counted.
TEST(AnalyticsQueue, EventsDroppedWhileTheirBatchWasSentDoNotCountAsDropped) {
    TestDirectory dir;
    auto queue = OpenQueue(dir.Path(), 3);
    for (int level = 1; level <= 4; ++level) Append(*queue, level); // 1 dropped
    AnalyticsQueue::Batch batch = Peek(*queue, 1);
    ASSERT_EQ(Levels(batch), (std::vector<int>{2}));
    ASSERT_EQ(batch.Dropped, 1);
    Append(*queue, 5); // drops 2, which is in the batch
    Append(*queue, 6); // drops 3, never sent
    // Dropped so far are 1, 2 and 3, while the batch in hand has reported only the first.
    ASSERT_EQ(queue->Dropped(), 3);
    std::string error;
    ASSERT_TRUE(queue->Remove(batch, error)) << error;
    // Of the three, one was reported with the batch and event 2 was delivered in it: 3 - 1 - 1 =
    // 1, which is event 3.
    EXPECT_EQ(queue->Dropped(), 1);
    EXPECT_EQ(Levels(Peek(*queue)), (std::vector<int>{4, 5, 6}));
}

TEST(AnalyticsQueue, AnUnreadableFileIsMovedAsideAndANewQueueStarts) {
    TestDirectory dir;
    const std::string garbage(8192, 'x');
    WriteFile(dir / AnalyticsQueue::FileName, garbage);
    engine::LogCapture log;
    auto queue = OpenQueue(dir.Path());
    // OpenQueue only records a failure, so this stops the test before a null queue is used.
    ASSERT_TRUE(queue);
    // Losing the old file is a warning and not an error, because the game can carry on with a new
    // queue.
    EXPECT_EQ(log.Warnings().size(), 1u);
    EXPECT_TRUE(log.Errors().empty());
    Append(*queue, 1);
    int asideFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        // rfind with position 0 tests for a prefix; what follows it in the name is left open.
        if (entry.path().filename().string().rfind("analytics.db.corrupt-", 0) == 0) {
            ++asideFiles;
            // The old file must be moved with its contents intact, not truncated or rewritten.
            EXPECT_EQ(ReadFile(entry.path().string()), garbage);
        }
    }
    EXPECT_EQ(asideFiles, 1);
}

} // namespace
