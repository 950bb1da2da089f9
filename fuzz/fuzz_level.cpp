// A runner level file and the runner's shared data file (runner.json), read with the
// game's own parsers. Any text gives a result without a fault: a level that is not Ok
// says why in one line; a level that is Ok keeps the promises its loader makes: the track's
// size, the character on the track and moving, a way to complete the level, and every
// piece ahead of the character on the track (stands beside it).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "content/LevelData.h"
#include "fuzz/FuzzCheck.h"

// Called before the first input, by ReplayMain too, so the parsers are already silent when the
// inputs start.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

namespace {

// A piece along the track: ahead of the character's start and at most at the track's end.
void CheckAhead(const content::LevelData& level, float z, const char* what) {
    // The start is excluded and the end included: with the character at z 0 on a track of length
    // 100, a piece at 100 passes and one at 0 fails. A NaN fails both comparisons and so is
    // reported as well.
    if (z > level.Player.Position.z && z <= level.Track.Length) return;
    // Printed before Check, which aborts with a fixed text and could not tell which piece or
    // position broke the rule.
    std::fprintf(stderr, "fuzz: %s at z %g lies off the track\n", what, static_cast<double>(z));
    fuzz::Check(false, "every piece lies ahead of the character, on the track");
}

// The reach is a fixed 1.8 to either side, whatever Track.Width says, and CheckLevel holds the
// character's start to the same limit. NaN fails here too.
void CheckOnTrack(float x, const char* what) {
    if (x >= -1.8f && x <= 1.8f) return;
    std::fprintf(stderr, "fuzz: %s at x %g stands off the track\n", what, static_cast<double>(x));
    fuzz::Check(false, "pieces on the track stand where the character can reach them");
}

// Takes the parser's result and stops at the first broken promise, since Check aborts. Track and
// character come first because CheckAhead measures every later piece against the track's length
// and the character's start.
void CheckLevel(const content::LevelDataResult& result) {
    if (!result.Ok) {
        fuzz::Check(!result.Error.empty(), "a rejected level names its fault");
        return;
    }
    const content::LevelData& level = result.Data;
    fuzz::Check(level.Track.Length >= 1.0f && level.Track.Length <= 5000.0f, "track length within 1..5000");
    fuzz::Check(level.Track.Width >= 1.0f && level.Track.Width <= 50.0f, "track width within 1..50");
    fuzz::Check(std::abs(level.Player.Position.x) <= 1.8f, "the character starts on the track");
    // Strictly before the end, which leaves room for a piece ahead: CheckAhead accepts one exactly
    // at Track.Length.
    fuzz::Check(level.Player.Position.z >= 0.0f && level.Player.Position.z < level.Track.Length,
        "the character starts before the track's end");
    // The finite test is needed because infinity would pass the comparison with zero.
    fuzz::Check(level.Player.Speed > 0.0f && std::isfinite(level.Player.Speed), "the character moves forward");
    fuzz::Check(level.Player.SwipeSpeed >= 0.0f, "the swipe speed is not negative");
    // Either one is enough; when both are present, each is checked below.
    fuzz::Check(level.FinishLine || level.LevelEnd, "the level has a finish line or a level end");
    if (level.FinishLine) CheckAhead(level, level.FinishLine->Z, "the finish line");
    if (level.LevelEnd) {
        CheckAhead(level, level.LevelEnd->Z, "the level end");
        // Checked apart from the costs, because the loop over an empty list would pass without
        // testing anything.
        fuzz::Check(!level.LevelEnd->CostList.empty(), "the level end has steps");
        for (int cost : level.LevelEnd->CostList) fuzz::Check(cost >= 1, "every step costs a ticket or more");
    }
    for (const content::LevelGateSetData& set : level.GateSets) {
        CheckAhead(level, set.Z, "a gate set");
        fuzz::Check(!set.Gates.empty(), "a gate set has gates");
        for (const content::LevelGateData& gate : set.Gates) {
            CheckOnTrack(gate.X, "a gate");
            fuzz::Check(gate.Health >= 0, "a gate's health is not negative");
        }
    }
    for (const content::LevelStandData& stand : level.Stands) {
        CheckAhead(level, stand.Z, "a stand");
        // The distance counts on both sides, so x of -3 or 3 passes. The lower bound of 2.2 keeps
        // stands clear of the 1.8 that pieces on the track may reach.
        fuzz::Check(std::abs(stand.X) >= 2.2f && std::abs(stand.X) <= 4.0f, "a stand stands beside the track");
        fuzz::Check(stand.Passengers >= 4 && stand.Passengers <= 8, "a stand queues four to eight passengers");
        fuzz::Check(stand.StackLimit >= 1, "a stand's stacks hold luggage");
    }
    for (const content::LevelTowerData& tower : level.Towers) {
        CheckAhead(level, tower.Z, "a tower");
        CheckOnTrack(tower.X, "a tower");
        fuzz::Check(tower.Value >= 1, "a tower takes a ticket or more");
    }
    for (const content::LevelSawData& saw : level.Saws) {
        CheckAhead(level, saw.Z, "a saw");
        CheckOnTrack(saw.X, "a saw");
        fuzz::Check(saw.RotateSpeed > 0.0f, "a saw turns");
    }
    for (const content::LevelMoneyData& money : level.Money) {
        CheckAhead(level, money.Z, "money");
        CheckOnTrack(money.X, "money");
        fuzz::Check(money.Value >= 0.0f, "money is worth something");
    }
    if (level.Belt) {
        fuzz::Check(level.Belt->ToZ <= level.Track.Length, "the belt ends on the track");
        fuzz::Check(level.Belt->Speed > 0.0f, "the belt moves");
    }
}

// Follows the same pattern as CheckLevel: a rejected result needs only its error text, and Data is
// read only when Ok is set.
void CheckRunner(const content::RunnerDataResult& result) {
    if (!result.Ok) {
        fuzz::Check(!result.Error.empty(), "rejected runner data names its fault");
        return;
    }
    const content::RunnerData& runner = result.Data;
    fuzz::Check(runner.Ticket.Speed > 0.0f, "tickets fly forward");
    fuzz::Check(runner.Ticket.BaseRotateSpeed >= 0.0f, "the ticket's spin is not negative");
    fuzz::Check(!runner.Ticket.Colors.empty() && runner.Ticket.Colors.size() <= 16, "one to sixteen ticket colours");
    const float swipe = runner.MinimumSwipeDistanceInViewportPoint;
    // Both ends are allowed, so 0 and 1 pass, while NaN fails.
    fuzz::Check(swipe >= 0.0f && swipe <= 1.0f, "the swipe distance lies within 0..1");
}

} // namespace

// The same bytes go through both parsers, so one set of inputs serves both formats. The level
// comes first, and a promise broken there aborts before the runner parser sees the input. The view
// points straight into the caller's buffer, without a copy or a closing NUL.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckLevel(content::ParseLevelData(text, "level_01.json"));
    CheckRunner(content::ParseRunnerData(text, "runner.json"));
    return 0;
}
